// RadioButton: a check button that a tap selects but never unselects: a tap on a selected
// radio button does nothing. In a RadioButtonGroup, selecting one unselects the group's
// previous one. A tap sends this button's listener selected (0) (and the previous
// button's listener unselected (1)); setting the state from code sends nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/AbstractCheckButton.h"

namespace engine {
namespace ui {

class RadioButtonGroup;

class RadioButton : public AbstractCheckButton {
public:
    using SelectListener = std::function<void(RadioButton* sender, EventType type)>;

    static RadioButton* create();
    static RadioButton* create(const std::string& backGround, const std::string& cross,
                               TextureResType type = TextureResType::Local);
    static RadioButton* create(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled, TextureResType type = TextureResType::Local);

    void addEventListener(SelectListener listener) { listener_ = std::move(listener); }
    // No event; the group follows (it forgets this button's selection, or unselects its
    // previous one).
    void setSelected(bool selected) override;
    // The group holding this button, or null.
    RadioButtonGroup* getGroup() const { return group_; }

protected:
    void releaseUpEvent() override;

private:
    friend class RadioButtonGroup;
    // The look only: the group keeps its own bookkeeping.
    void setSelectedLook(bool selected) { AbstractCheckButton::setSelected(selected); }
    void dispatchSelectEvent(bool selected);

    SelectListener listener_;
    RadioButtonGroup* group_ = nullptr;  // not retained: the group retains its buttons
};

}  // namespace ui
}  // namespace engine
