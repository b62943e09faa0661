/*
 * Multiplies a sine swing by a falling envelope and projects the result onto the angle's
 * direction. StackedPosition supplies the start point, so outside movement since the last update
 * is kept.
 */
#include "action/Vibrate.h"

#include <cmath>
#include <new>

#include "action/MathConstants.h"

namespace action {

Vibrate* Vibrate::create(float duration, float angle, float amplitude, float frequency)
{
    return engine::finishCreate(new (std::nothrow) Vibrate(), [&](Vibrate* a) {
        return a->init(duration, angle, amplitude, frequency);
    });
}

bool Vibrate::init(float duration, float angle, float amplitude, float frequency)
{
    angle_ = angle;
    amplitude_ = amplitude;
    frequency_ = frequency;
    return initWithDuration(duration);
}

Vibrate* Vibrate::clone() const { return create(duration_, angle_, amplitude_, frequency_); }

Vibrate* Vibrate::reverse() const
{
    return create(duration_, angle_ + 180.0f, amplitude_, frequency_);
}

void Vibrate::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) position_.begin(target->getPosition());
}

void Vibrate::update(float t)
{
    if (!target_) return;
    // A quarter sine run backwards: 1 at t = 0, about 0.707 at t = 0.5 and 0 at t = 1.
    const float envelope = std::sin(float((1.0 - double(t)) * kPi / 2.0));
    // Counts half waves: with duration 2 and frequency 5, t = 0.025 gives 0.5, the first peak, and
    // t = 0.05 gives 1, a zero crossing.
    const float cycles = 2.0f * (t * duration_ * frequency_);
    const float swing = std::sin(float(cycles * kPi));
    const float m = envelope * amplitude_ * swing;
    const float a = float(angle_ * kPi / 180.0);
    const engine::Vec2 offset(std::cos(a) * m, std::sin(a) * m);

    const engine::Vec2 start = position_.follow(*target_);
    position_.place(*target_, start + offset);
}

}  // namespace action
