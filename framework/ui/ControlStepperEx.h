// vorn::ControlStepperEx: the engine's stepper control that hands every value change to one callback
// (the new value, as float), so screens need no target of their own. Made by ControlUtils.
#pragma once

#include <functional>
#include <utility>

#include "engine/ui/extension/ControlStepper.h"

namespace vorn {

class ControlStepperEx : public engine::extension::ControlStepper {
public:
    using Callback = std::function<void(float)>;

    // Registered for ValueChanged by ControlUtils; calls the callback, if any.
    void onChangeValue(engine::Ref* sender, engine::extension::Control::EventType event);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

private:
    Callback callback_;
};

}  // namespace vorn
