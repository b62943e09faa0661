/*
 * Throws a node along a parabola. Starting records the base position; each update asks position_
 * for the current start, adds the offset for the elapsed time and places the result. The offset is
 * a pure static function, which FallTo shares.
 */
#include "action/FallBy.h"

#include <new>

namespace action {

FallBy* FallBy::create(float duration, const engine::Vec2& velocity, float gravity)
{
    return engine::finishCreate(new (std::nothrow) FallBy(),
                                [&](FallBy* a) { return a->init(duration, velocity, gravity); });
}

bool FallBy::init(float duration, const engine::Vec2& velocity, float gravity)
{
    velocity_ = velocity;
    gravity_ = gravity;
    return initWithDuration(duration);
}

FallBy* FallBy::clone() const { return create(duration_, velocity_, gravity_); }

FallBy* FallBy::reverse() const
{
    // With vy = 20, gravity 10 and 3 seconds, the reversed throw starts at vy = -10.
    return create(duration_, engine::Vec2(-velocity_.x, velocity_.y - gravity_ * duration_), gravity_);
}

void FallBy::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) position_.begin(target->getPosition());
}

void FallBy::update(float t)
{
    if (!target_) return;
    const engine::Vec2 start = position_.follow(*target_);
    position_.place(*target_, start + offsetAt(velocity_, gravity_, duration_ * t));
}

engine::Vec2 FallBy::offsetAt(const engine::Vec2& velocity, float gravity, float tau)
{
    // The apex form divides by g; a fall without gravity is a straight move.
    if (gravity == 0.0f) return velocity * tau;
    const float c = velocity.y / gravity;
    // Expands to vy tau - g tau^2 / 2. With vy = 20 and g = 10, c is 2, and tau = 1 gives -5 * (1
    // - 4) = 15.
    const float y = -(gravity / 2.0f) * ((tau - c) * (tau - c) - c * c);
    return engine::Vec2(velocity.x * tau, y);
}

}  // namespace action
