/*
 * Computes each position afresh from the origin saved at start: a linear share of delta plus a
 * sine offset on one axis. SwayMoveTo reuses this update and only changes how delta_ is found.
 */
#include "action/SwayMoveBy.h"

#include <cmath>
#include <new>

#include "action/MathConstants.h"
#include "engine/scene/Node.h"

namespace action {

SwayMoveBy* SwayMoveBy::create(float duration, const engine::Vec2& delta, float amplitude,
                               float frequency, SwayDirection direction)
{
    return engine::finishCreate(new (std::nothrow) SwayMoveBy(), [&](SwayMoveBy* a) {
        return a->init(duration, delta, amplitude, frequency, direction);
    });
}

bool SwayMoveBy::init(float duration, const engine::Vec2& delta, float amplitude, float frequency,
                      SwayDirection direction)
{
    delta_ = delta;
    amplitude_ = amplitude;
    frequency_ = frequency;
    direction_ = direction;
    return initWithDuration(duration);
}

SwayMoveBy* SwayMoveBy::clone() const
{
    return create(duration_, delta_, amplitude_, frequency_, direction_);
}

void SwayMoveBy::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) origin_ = target->getPosition();
}

void SwayMoveBy::update(float t)
{
    if (!target_) return;
    // With frequency 2 and amplitude 10, t = 0.125 is a quarter wave and gives 10. A whole
    // frequency brings the wave back to about 0 at t = 1; 0.25 would end a full amplitude away
    // from origin plus delta.
    const float wave = std::sin(float(frequency_ * kTwoPi * t)) * amplitude_;
    engine::Vec2 point(origin_.x + delta_.x * t, origin_.y + delta_.y * t);
    if (direction_ == SwayDirection::HORIZONTAL)
        point.x += wave;
    else
        point.y += wave;
    target_->setPosition(point);
}

}  // namespace action
