/*
 * Rotates a node about a fixed point. Starting saves the arm from the center to the node, and
 * update turns that saved arm by a share of the sweep, so rounding does not build up from frame to
 * frame. Subclasses can replace the sweep once the arm is known.
 */
#include "action/CircleMoveBy.h"

#include <cmath>
#include <new>

#include "action/MathConstants.h"
#include "engine/scene/Node.h"

namespace action {

CircleMoveBy* CircleMoveBy::create(float duration, const engine::Vec2& center, float degrees)
{
    return engine::finishCreate(new (std::nothrow) CircleMoveBy(),
                                [&](CircleMoveBy* a) { return a->init(duration, center, degrees); });
}

bool CircleMoveBy::init(float duration, const engine::Vec2& center, float degrees)
{
    center_ = center;
    degrees_ = degrees;
    sweep_ = toRadians(degrees);
    return initWithDuration(duration);
}

float CircleMoveBy::toRadians(float degrees) { return float(degrees * kPi / 180.0); }

CircleMoveBy* CircleMoveBy::clone() const { return create(duration_, center_, degrees_); }

void CircleMoveBy::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    origin_ = target->getPosition();
    arm_ = origin_ - center_;
}

void CircleMoveBy::update(float t)
{
    if (!target_) return;
    const float phi = sweep_ * t;
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    // Standard 2D rotation of the arm. With arm (10, 0) and 90 degrees, t = 0.5 gives 45 degrees
    // and an offset of about (7.07, 7.07).
    target_->setPosition(center_ + engine::Vec2(c * arm_.x - s * arm_.y, s * arm_.x + c * arm_.y));
}

}  // namespace action
