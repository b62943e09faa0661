/*
 * Reuses the relative turn's update and changes just the sweep, at start.
 */
#include "action/CircleMoveTo.h"

#include <cmath>
#include <new>

namespace action {

CircleMoveTo* CircleMoveTo::create(float duration, const engine::Vec2& center, float degrees)
{
    return engine::finishCreate(new (std::nothrow) CircleMoveTo(),
                                [&](CircleMoveTo* a) { return a->init(duration, center, degrees); });
}

CircleMoveTo* CircleMoveTo::clone() const { return create(duration_, center_, degrees_); }

void CircleMoveTo::startWithTarget(engine::Node* target)
{
    CircleMoveBy::startWithTarget(target);
    if (!target) return;
    // Needs the arm the base start has just set. The difference is not wrapped: from 10 degrees to
    // 350 the target turns 340 degrees forward, not 20 back.
    sweep_ = toRadians(degrees_) - std::atan2(arm_.y, arm_.x);
}

}  // namespace action
