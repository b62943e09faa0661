// vorn::ControlSliderEx: the engine's slider control that hands every value change to one callback
// (the new value), so screens need no target of their own. Made by ControlUtils.
#pragma once

#include <functional>
#include <utility>

#include "engine/ui/extension/ControlSlider.h"

namespace vorn {

class ControlSliderEx : public engine::extension::ControlSlider {
public:
    using Callback = std::function<void(float)>;

    // Registered for ValueChanged by ControlUtils; calls the callback, if any.
    void onChangeValue(engine::Ref* sender, engine::extension::Control::EventType event);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

private:
    Callback callback_;
};

}  // namespace vorn
