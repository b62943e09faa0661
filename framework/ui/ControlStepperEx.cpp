/*
 * Passes on the stepper's current value as float, ignoring sender and event type.
 */
#include "framework/ui/ControlStepperEx.h"

namespace vorn {

void ControlStepperEx::onChangeValue(engine::Ref*, engine::extension::Control::EventType)
{
    if (callback_) callback_(static_cast<float>(getValue()));
}

}  // namespace vorn
