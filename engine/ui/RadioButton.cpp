/*
 * Lets a tap select the button and leaves any exclusivity to the group. With a group, the tap goes
 * to onButtonTapped, which changes the looks and sends the events; without one, the button does
 * both itself. Changes from code go through setSelected, which informs the group and sends
 * nothing.
 */
#include "engine/ui/RadioButton.h"

#include "engine/ui/RadioButtonGroup.h"

namespace engine {
namespace ui {

RadioButton* RadioButton::create()
{
    return create("", "", "", "", "", TextureResType::Local);
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& cross, TextureResType type)
{
    return create(backGround, "", cross, "", "", type);
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& backGroundSelected,
                                 const std::string& cross, const std::string& backGroundDisabled,
                                 const std::string& frontCrossDisabled, TextureResType type)
{
    return finishCreate(new (std::nothrow) RadioButton(), [&](RadioButton* button) {
        return button->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
    });
}

void RadioButton::setSelected(bool selected)
{
    // The group only updates its record on an unselect, so the look has to be set here as well, as
    // it does for a button with no group.
    if (group_) group_->onButtonSetFromCode(this, selected);
    setSelectedLook(selected);
}

void RadioButton::releaseUpEvent()
{
    retain();  // listeners may remove the button
    Widget::releaseUpEvent();
    // Tested after the base call, since listeners run there may have changed the selection.
    if (!isSelected()) {
        if (group_) {
            group_->onButtonTapped(this);  // the group sends the events in order
        } else {
            setSelectedLook(true);
            dispatchSelectEvent(true);
        }
    }
    release();
}

void RadioButton::dispatchSelectEvent(bool selected)
{
    if (!listener_) return;
    SelectListener listener = listener_;  // the callback may replace it
    listener(this, selected ? EventType::Selected : EventType::Unselected);
}

}  // namespace ui
}  // namespace engine
