/*
 * Adds a growing share of delta to a start point that StackedPosition keeps adjusted for outside
 * movement.
 */
#include "action/SlideOut.h"

#include <new>

#include "action/SlideIn.h"

namespace action {

SlideOut* SlideOut::create(float duration, const engine::Vec2& delta)
{
    return engine::finishCreate(new (std::nothrow) SlideOut(),
                                [&](SlideOut* a) { return a->init(duration, delta); });
}

bool SlideOut::init(float duration, const engine::Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

SlideOut* SlideOut::clone() const { return create(duration_, delta_); }

engine::ActionInterval* SlideOut::reverse() const { return SlideIn::create(duration_, delta_); }

void SlideOut::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    // No placement is needed, since the target already stands on the recorded point.
    position_.begin(target->getPosition());
}

void SlideOut::update(float t)
{
    if (!target_) return;
    // From x = 100 with delta 40, t = 0.5 gives 120; an outside push of 10 then shifts the end to
    // 150.
    const engine::Vec2 start = position_.follow(*target_);
    position_.place(*target_, start + delta_ * t);
}

}  // namespace action
