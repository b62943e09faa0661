/*
 * Runs the same throw as FallBy, then clamps the height before placing the node. The clamp does
 * not feed back into the velocity, so the arc carries on underneath it.
 */
#include "action/FallTo.h"

#include <new>

#include "action/FallBy.h"

namespace action {

FallTo* FallTo::create(float duration, const engine::Vec2& velocity, const engine::Vec2& limit,
                       float gravity)
{
    return engine::finishCreate(new (std::nothrow) FallTo(), [&](FallTo* a) {
        return a->init(duration, velocity, limit, gravity);
    });
}

bool FallTo::init(float duration, const engine::Vec2& velocity, const engine::Vec2& limit,
                  float gravity)
{
    velocity_ = velocity;
    limit_ = limit;
    gravity_ = gravity;
    return initWithDuration(duration);
}

FallTo* FallTo::clone() const { return create(duration_, velocity_, limit_, gravity_); }

FallTo* FallTo::reverse() const
{
    // Uses the end velocity of the uncapped arc.
    return create(duration_, engine::Vec2(-velocity_.x, velocity_.y - gravity_ * duration_), limit_,
                  gravity_);
}

void FallTo::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) position_.begin(target->getPosition());
}

void FallTo::update(float t)
{
    if (!target_) return;
    const engine::Vec2 start = position_.follow(*target_);
    engine::Vec2 point = start + FallBy::offsetAt(velocity_, gravity_, duration_ * t);
    // The cap is a position, not an offset from the start. From y = 0 with vy = 20, gravity 10 and
    // a limit of 15, the target stays at 15 from second 1 to second 3 while x keeps moving.
    if (point.y > limit_.y) point.y = limit_.y;
    position_.place(*target_, point);
}

}  // namespace action
