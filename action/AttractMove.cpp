/*
 * Moves a node under constant acceleration. Starting reads the node's position and solves for the
 * acceleration; update then evaluates the path from those saved values. A clone carries just the
 * arguments, so it solves again from its own target's position.
 */
#include "action/AttractMove.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

AttractMove* AttractMove::create(float duration, const engine::Vec2& goal, const engine::Vec2& velocity)
{
    return engine::finishCreate(new (std::nothrow) AttractMove(),
                                [&](AttractMove* a) { return a->init(duration, goal, velocity); });
}

bool AttractMove::init(float duration, const engine::Vec2& goal, const engine::Vec2& velocity)
{
    goal_ = goal;
    velocity_ = velocity;
    return initWithDuration(duration);
}

AttractMove* AttractMove::clone() const { return create(duration_, goal_, velocity_); }

void AttractMove::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    origin_ = target->getPosition();
    // No time to accelerate in (the law divides by D squared): update jumps to the goal.
    if (duration_ == 0.0f) {
        acceleration_ = engine::Vec2::ZERO;
        return;
    }
    const float d = duration_;
    // Solves goal = origin + v D + a D^2 / 2 for a. On one axis, 100 points in 2 seconds at 20
    // gives (100 - 40) * 2 / 4 = 30, and update ends at 40 + 30 * 2 = 100.
    acceleration_ = ((goal_ - origin_) - velocity_ * d) * 2.0f / (d * d);
}

void AttractMove::update(float t)
{
    if (!target_) return;
    if (duration_ == 0.0f) {
        target_->setPosition(goal_);
        return;
    }
    const float tau = duration_ * t;
    target_->setPosition(origin_ + velocity_ * tau + acceleration_ * (tau * tau / 2.0f));
}

}  // namespace action
