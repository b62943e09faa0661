// Pendulum: swings the target on a rod of `length` points about `pivot`, starting
// horizontal at rest. Every update is one fixed step of 0.1 (the normalised time is not
// used), so the swing's speed follows the frame rate. Absolute placement.
//
// Restarting continues the swing from its current angle and speed; clone and reverse
// make a fresh pendulum.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class Pendulum : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `pivot` and `length` in points.
    static Pendulum* create(float duration, const engine::Vec2& pivot, float length);

    Pendulum* clone() const override;
    Pendulum* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    Pendulum() = default;
    bool init(float duration, const engine::Vec2& pivot, float length);

private:
    float length_ = 0.0f;
    engine::Vec2 pivot_;
    engine::Vec2 origin_;  // kept from start, not used by the swing
    double angle_ = 0.0;   // radians from straight down
    double acceleration_ = 0.0;
    double speed_ = 0.0;
    double step_ = 0.1;
    double gravity_ = 19.62;
};

}  // namespace action
