/*
 * Places the target at a saved origin plus a fresh random offset on each update. The offsets do
 * not accumulate, because startWithTarget saves the origin once and placeAt adds to that.
 * ShakeFadeOut builds on the same helpers.
 */
#include "action/Shake.h"

#include <new>

#include "engine/scene/Node.h"
#include "framework/ui/Random.h"

namespace action {

Shake* Shake::create(float duration, float strengthX, float strengthY)
{
    return engine::finishCreate(new (std::nothrow) Shake(),
                                [&](Shake* a) { return a->init(duration, strengthX, strengthY); });
}

Shake* Shake::create(float duration, float strength) { return create(duration, strength, strength); }

bool Shake::init(float duration, float strengthX, float strengthY)
{
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return initWithDuration(duration);
}

Shake* Shake::clone() const { return create(duration_, strengthX_, strengthY_); }

Shake* Shake::reverse() const { return clone(); }

void Shake::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) origin_ = target->getPosition();
}

void Shake::stop()
{
    // The restore needs target_, so it comes before the base class stop.
    if (target_) target_->setPosition(origin_);
    engine::ActionInterval::stop();
}

void Shake::update(float)
{
    // Separate locals fix the draw order; as constructor arguments the two calls could run in
    // either order.
    const float dx = drawOffset(strengthX_);
    const float dy = drawOffset(strengthY_);
    placeAt(engine::Vec2(dx, dy));
}

float Shake::drawOffset(float strength)
{
    const float bound = 2.0f * strength;
    // Also keeps negative and NaN strengths away from the unsigned conversion.
    if (!(bound >= 1.0f)) return 0.0f;
    // Strength 3 gives a bound of 6, so draws 0 to 5 become -3 to 2.
    return vorn::random<float>(static_cast<unsigned long>(bound)) - strength;
}

void Shake::placeAt(const engine::Vec2& offset)
{
    if (target_) target_->setPosition(origin_ + offset);
}

}  // namespace action
