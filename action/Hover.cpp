/*
 * Swings a node's height around the position saved at start, and restores that position on stop.
 */
#include "action/Hover.h"

#include <cmath>
#include <new>

#include "action/MathConstants.h"
#include "engine/scene/Node.h"

namespace action {

Hover* Hover::create(float duration, float height)
{
    return engine::finishCreate(new (std::nothrow) Hover(),
                                [&](Hover* a) { return a->init(duration, height); });
}

bool Hover::init(float duration, float height)
{
    height_ = height;
    return initWithDuration(duration);
}

Hover* Hover::clone() const { return create(duration_, height_); }

void Hover::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) origin_ = target->getPosition();
}

void Hover::stop()
{
    // Uses target_, so it runs before the base class's stop. It writes x as well, undoing sideways
    // movement made meanwhile.
    if (target_) target_->setPosition(origin_);
    engine::ActionInterval::stop();
}

void Hover::update(float t)
{
    if (!target_) return;
    // With height 10 the offset is 10 at t = 0.25 and -10 at 0.75.
    target_->setPositionY(origin_.y + height_ * std::sin(float(kTwoPi) * t));
}

}  // namespace action
