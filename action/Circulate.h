// Circulate: one full turn of the target around `center` over the duration, starting and
// ending at p0, at the radius p0 had at start. Absolute placement.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class Circulate : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `center` in points.
    static Circulate* create(float duration, const engine::Vec2& center, bool clockwise);

    // No reverse (the engine's base: null). The engine's actions must clone, so a clone
    // is a fresh Circulate with the same arguments.
    Circulate* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    Circulate() = default;
    bool init(float duration, const engine::Vec2& center, bool clockwise);

private:
    float radius_ = 0.0f;
    engine::Vec2 center_;
    bool clockwise_ = true;
    engine::Vec2 origin_;
    float startAngle_ = 0.0f;  // radians, measured from -x towards +y
};

}  // namespace action
