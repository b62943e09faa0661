// CallInterval: calls a function with the normalised time t (0..1) on every frame of its
// duration; an empty function does nothing.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace action {

class CallInterval : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds.
    static CallInterval* create(float duration, std::function<void(float)> function);

    CallInterval* clone() const override;
    void update(float t) override;

protected:
    CallInterval() = default;
    bool init(float duration, std::function<void(float)> function);

private:
    std::function<void(float)> function_;
};

}  // namespace action
