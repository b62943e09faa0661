// RadioButtonGroup: keeps at most one of its radio buttons selected. A tap that selects a
// button sends, in order: the previous button's unselected, the new button's selected,
// then the group's select-changed with the new button and its index. Selecting from code
// (here or on a button) sends nothing. Unless no selection is allowed, adding a button to
// a group with none selected selects it. The group is a widget so it can sit in the tree
// like the buttons; the buttons themselves may live anywhere.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class RadioButton;

class RadioButtonGroup : public Widget {
public:
    enum class EventType : int { SelectChanged = 0 };
    using SelectListener = std::function<void(RadioButton* selected, int index, EventType type)>;

    static RadioButtonGroup* create();
    RadioButtonGroup() = default;
    ~RadioButtonGroup() override;

    void addEventListener(SelectListener listener) { listener_ = std::move(listener); }

    // Retains the button; one of another group leaves that group first.
    void addRadioButton(RadioButton* button);
    void removeRadioButton(RadioButton* button);
    void removeAllRadioButtons();
    std::size_t getNumberOfRadioButtons() const { return buttons_.size(); }
    // Null for an index out of range.
    RadioButton* getRadioButtonByIndex(int index) const;
    // -1 when none is selected.
    int getSelectedButtonIndex() const;
    // No events. An index out of range (or a button not in the group) selects none when
    // that is allowed and changes nothing otherwise.
    void setSelectedButton(int index);
    void setSelectedButton(RadioButton* button);

    void setAllowedNoSelection(bool allowed) { allowedNoSelection_ = allowed; }
    bool isAllowedNoSelection() const { return allowedNoSelection_; }

private:
    friend class RadioButton;
    void onButtonTapped(RadioButton* button);
    void onButtonSetFromCode(RadioButton* button, bool selected);
    int indexOf(const RadioButton* button) const;
    void select(RadioButton* button);

    std::vector<RadioButton*> buttons_;  // retained
    RadioButton* selected_ = nullptr;
    SelectListener listener_;
    bool allowedNoSelection_ = false;
};

}  // namespace ui
}  // namespace engine
