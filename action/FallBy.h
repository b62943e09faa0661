// FallBy: a throw from p0 with an initial velocity under gravity pulling towards negative
// y: offset(tau) = (vx tau, vy tau - g tau^2 / 2), tau in seconds since start. Stacks with
// other moves (see StackedPosition).
#pragma once

#include "action/StackedPosition.h"
#include "engine/actions/Action.h"

namespace action {

class FallBy : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `velocity` in points per second, `gravity` in
    // points per second squared.
    static FallBy* create(float duration, const engine::Vec2& velocity, float gravity);

    FallBy* clone() const override;
    // A throw with the velocity this one ends with, mirrored in x: (-vx, vy - g D) under the
    // same gravity. It does not retrace the fall (that would start at (-vx, g D - vy)).
    FallBy* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    // The offset after `tau` seconds, written around the apex time c = vy / g; without
    // gravity simply velocity x tau.
    static engine::Vec2 offsetAt(const engine::Vec2& velocity, float gravity, float tau);

protected:
    FallBy() = default;
    bool init(float duration, const engine::Vec2& velocity, float gravity);

private:
    StackedPosition position_;
    engine::Vec2 velocity_;
    float gravity_ = 0.0f;
};

}  // namespace action
