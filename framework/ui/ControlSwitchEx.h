// vorn::ControlSwitchEx: the engine's switch control that hands every value change to one callback
// (the new on state), so screens need no target of their own. Made by ControlUtils.
#pragma once

#include <functional>
#include <utility>

#include "engine/ui/extension/ControlSwitch.h"

namespace vorn {

class ControlSwitchEx : public engine::extension::ControlSwitch {
public:
    using Callback = std::function<void(bool)>;

    // Registered for ValueChanged by ControlUtils; calls the callback, if any.
    void onChangeValue(engine::Ref* sender, engine::extension::Control::EventType event);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

private:
    Callback callback_;
};

}  // namespace vorn
