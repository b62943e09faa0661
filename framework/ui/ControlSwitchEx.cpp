/*
 * Passes on the switch's current state, ignoring sender and event type.
 */
#include "framework/ui/ControlSwitchEx.h"

namespace vorn {

void ControlSwitchEx::onChangeValue(engine::Ref*, engine::extension::Control::EventType)
{
    if (callback_) callback_(isOn());
}

}  // namespace vorn
