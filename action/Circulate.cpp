/*
 * Carries a node once round a center. Starting turns its position into a radius and an angle, and
 * update adds or subtracts a share of a full turn and converts back.
 */
#include "action/Circulate.h"

#include <cmath>
#include <new>

#include "action/MathConstants.h"
#include "engine/scene/Node.h"

namespace action {

Circulate* Circulate::create(float duration, const engine::Vec2& center, bool clockwise)
{
    return engine::finishCreate(new (std::nothrow) Circulate(),
                                [&](Circulate* a) { return a->init(duration, center, clockwise); });
}

bool Circulate::init(float duration, const engine::Vec2& center, bool clockwise)
{
    center_ = center;
    clockwise_ = clockwise;
    return initWithDuration(duration);
}

Circulate* Circulate::clone() const { return create(duration_, center_, clockwise_); }

void Circulate::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    origin_ = target->getPosition();
    radius_ = origin_.distance(center_);
    // The x difference is center minus origin, so angle 0 lies left of the center; update
    // subtracts the cosine to match. From there, a clockwise quarter turn gives pi / 2, straight
    // above the center.
    startAngle_ = std::atan2(origin_.y - center_.y, center_.x - origin_.x);
}

void Circulate::update(float t)
{
    if (!target_) return;
    const double turn = kTwoPi * t;
    float angle = float(clockwise_ ? startAngle_ + turn : startAngle_ - turn);
    // Shifting by a whole turn leaves the position unchanged and keeps the angle small.
    if (angle >= kTwoPi)
        angle = float(angle - kTwoPi);
    else if (angle < 0.0f)
        angle = float(angle + kTwoPi);
    target_->setPosition(engine::Vec2(center_.x - radius_ * std::cos(angle),
                                      center_.y + radius_ * std::sin(angle)));
}

}  // namespace action
