/*
 * Displaces the target at start, then removes the displacement as t grows, while StackedPosition
 * carries outside movement along.
 */
#include "action/SlideIn.h"

#include <new>

#include "action/SlideOut.h"

namespace action {

SlideIn* SlideIn::create(float duration, const engine::Vec2& delta)
{
    return engine::finishCreate(new (std::nothrow) SlideIn(),
                                [&](SlideIn* a) { return a->init(duration, delta); });
}

bool SlideIn::init(float duration, const engine::Vec2& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

SlideIn* SlideIn::clone() const { return create(duration_, delta_); }

engine::ActionInterval* SlideIn::reverse() const { return SlideOut::create(duration_, delta_); }

void SlideIn::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    position_.begin(target->getPosition() + delta_);
    target->setVisible(true);
    // begin already recorded this point as the last one placed; without the move, follow would
    // take the gap for outside movement.
    position_.place(*target, position_.start());
}

void SlideIn::update(float t)
{
    if (!target_) return;
    const engine::Vec2 start = position_.follow(*target_);
    // Resting at x = 100 with delta 50, the start is 150 and t = 0.5 gives 125.
    position_.place(*target_, start + delta_ * -t);
}

}  // namespace action
