/*
 * Keeps a list of retained buttons, each pointing back to its group, and a pointer to the selected
 * one. Changes from code run silently through select, while taps run through onButtonTapped, which
 * also sends events. Both alter buttons with setSelectedLook, which does not report to the group,
 * so a change never loops back here. A button's group pointer is set and cleared together with its
 * place in the list.
 */
#include "engine/ui/RadioButtonGroup.h"

#include <algorithm>

#include "engine/ui/RadioButton.h"

namespace engine {
namespace ui {

RadioButtonGroup* RadioButtonGroup::create()
{
    return createWithInit<RadioButtonGroup>();
}

RadioButtonGroup::~RadioButtonGroup()
{
    for (RadioButton* button : buttons_) {
        // A button may outlive the group, so its back pointer is cleared, and before the release
        // that may destroy it.
        button->group_ = nullptr;
        button->release();
    }
}

void RadioButtonGroup::addRadioButton(RadioButton* button)
{
    if (!button || button->group_ == this) return;
    if (button->group_) button->group_->removeRadioButton(button);
    button->retain();
    buttons_.push_back(button);
    button->group_ = this;
    if (button->isSelected()) {
        // The newcomer's selection wins over the previous one.
        if (selected_) selected_->setSelectedLook(false);
        selected_ = button;
    } else if (!selected_ && !allowedNoSelection_) {
        select(button);
    }
}

void RadioButtonGroup::removeRadioButton(RadioButton* button)
{
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end()) return;
    // Erased before a successor is chosen, so front() cannot be the leaving button: removing a
    // selected A from A, B, C selects B. The removed button keeps its selected look.
    buttons_.erase(it);
    button->group_ = nullptr;
    if (selected_ == button) {
        selected_ = nullptr;
        if (!allowedNoSelection_ && !buttons_.empty()) select(buttons_.front());
    }
    button->release();
}

void RadioButtonGroup::removeAllRadioButtons()
{
    std::vector<RadioButton*> buttons;
    // The list is emptied first, so code run by a button's destruction sees an empty group. No
    // successor is chosen, and the buttons keep their looks.
    buttons.swap(buttons_);
    selected_ = nullptr;
    for (RadioButton* button : buttons) {
        button->group_ = nullptr;
        button->release();
    }
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const
{
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || std::size_t(index) >= buttons_.size()) return nullptr;
    return buttons_[std::size_t(index)];
}

int RadioButtonGroup::indexOf(const RadioButton* button) const
{
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    return it == buttons_.end() ? -1 : int(it - buttons_.begin());
}

int RadioButtonGroup::getSelectedButtonIndex() const
{
    return selected_ ? indexOf(selected_) : -1;
}

void RadioButtonGroup::setSelectedButton(int index)
{
    setSelectedButton(getRadioButtonByIndex(index));
}

void RadioButtonGroup::setSelectedButton(RadioButton* button)
{
    if (button && indexOf(button) < 0) button = nullptr;
    if (!button && !allowedNoSelection_) return;
    select(button);
}

void RadioButtonGroup::select(RadioButton* button)
{
    if (selected_ == button) return;
    if (selected_) selected_->setSelectedLook(false);
    selected_ = button;
    if (selected_) selected_->setSelectedLook(true);
}

void RadioButtonGroup::onButtonSetFromCode(RadioButton* button, bool selected)
{
    // Selecting also clears the previous button's look. Unselecting drops only the pointer, as the
    // calling setSelected changes the button's own look afterwards.
    if (selected) {
        select(button);
    } else if (selected_ == button) {
        selected_ = nullptr;  // unselected from code: the group has none until the next tap
    }
}

void RadioButtonGroup::onButtonTapped(RadioButton* button)
{
    retain();  // listeners may drop the group
    RadioButton* previous = selected_;
    // Held until the end, because a listener may remove this button from the group while it is
    // still in use here.
    if (previous) previous->retain();
    // The pointer and both looks are settled before the first event, so a listener that queries
    // the group already sees the new selection.
    selected_ = button;
    button->setSelectedLook(true);
    if (previous && previous != button) {
        previous->setSelectedLook(false);
        previous->dispatchSelectEvent(false);
    }
    button->dispatchSelectEvent(true);
    if (listener_) {
        SelectListener listener = listener_;  // the callback may replace it
        // The index is looked up after the buttons' listeners have run, so it is -1 if one of them
        // took the button out. The button itself is kept alive by the caller, releaseUpEvent.
        listener(button, indexOf(button), EventType::SelectChanged);
    }
    if (previous) previous->release();
    release();
}

}  // namespace ui
}  // namespace engine
