// AttractMove: the target leaves p0 with `velocity` and, under the constant acceleration
// worked out at start, arrives exactly on `goal` at the end. Absolute placement.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class AttractMove : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `goal` in points, `velocity` in points per
    // second. A zero duration puts the target on the goal at once.
    static AttractMove* create(float duration, const engine::Vec2& goal, const engine::Vec2& velocity);

    AttractMove* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    AttractMove() = default;
    bool init(float duration, const engine::Vec2& goal, const engine::Vec2& velocity);

private:
    engine::Vec2 origin_;
    engine::Vec2 goal_;
    engine::Vec2 acceleration_;
    engine::Vec2 velocity_;
};

}  // namespace action
