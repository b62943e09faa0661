/*
 * Builds check boxes and turns a tap's release into a change of selection. The shorter create()
 * forms fill the pictures they lack with empty names and go through the longest one. On release
 * the base handler runs first, then the state flips, and the listener comes last, so it already
 * finds the new state.
 */
#include "engine/ui/CheckBox.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create()
{
    return create("", "", "", "", "", TextureResType::Local);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type)
{
    return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type)
{
    return finishCreate(new (std::nothrow) CheckBox(), [&](CheckBox* box) {
        return box->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
    });
}

void CheckBox::releaseUpEvent()
{
    retain();  // a listener may remove the box
    Widget::releaseUpEvent();
    // Read after the base handler, so a state set during that call is the one that gets flipped.
    const bool selected = !isSelected();
    setSelected(selected);
    if (listener_) {
        SelectListener listener = listener_;  // the callback may replace it
        listener(this, selected ? EventType::Selected : EventType::Unselected);
    }
    release();
}

}  // namespace ui
}  // namespace engine
