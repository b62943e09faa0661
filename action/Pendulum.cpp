/*
 * Simulates a rigid pendulum step by step, with angle and speed carried from one update to the
 * next. The target's own position is never used, so the first update moves it to the end of the
 * rod.
 */
#include "action/Pendulum.h"

#include <cmath>
#include <new>

#include "action/MathConstants.h"
#include "engine/scene/Node.h"

namespace action {

Pendulum* Pendulum::create(float duration, const engine::Vec2& pivot, float length)
{
    return engine::finishCreate(new (std::nothrow) Pendulum(),
                                [&](Pendulum* a) { return a->init(duration, pivot, length); });
}

bool Pendulum::init(float duration, const engine::Vec2& pivot, float length)
{
    pivot_ = pivot;
    length_ = length;
    angle_ = kPi / 2.0;
    speed_ = 0.0;
    return initWithDuration(duration);
}

Pendulum* Pendulum::clone() const { return create(duration_, pivot_, length_); }

Pendulum* Pendulum::reverse() const { return create(duration_, pivot_, length_); }

void Pendulum::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) origin_ = target->getPosition();
}

void Pendulum::update(float)
{
    if (!target_) return;
    // A rod of length 0 has no swing (and g / L would divide by zero): it sits on the pivot.
    if (length_ != 0.0f) {
        acceleration_ = -(gravity_ / length_) * std::sin(angle_);
        // Speed is updated before the angle, which then uses the new speed; this order keeps the
        // swing from steadily gaining energy.
        speed_ += acceleration_ * step_;
        angle_ += speed_ * step_;
    }
    // Offsets are cut to whole points towards the pivot. With length 100 the first step leaves sin
    // * length just under 100, so x is 99 left of the pivot.
    const float x = pivot_.x - float(std::trunc(std::sin(angle_) * length_));
    const float y = pivot_.y - float(std::trunc(std::cos(angle_) * length_));
    target_->setPosition(engine::Vec2(x, y));
}

}  // namespace action
