/*
 * Passes on the slider's current value, ignoring sender and event type.
 */
#include "framework/ui/ControlSliderEx.h"

namespace vorn {

void ControlSliderEx::onChangeValue(engine::Ref*, engine::extension::Control::EventType)
{
    if (callback_) callback_(getValue());
}

}  // namespace vorn
