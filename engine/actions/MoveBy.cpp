/*
 * Moves a node by a growing share of an offset, treating any difference from the position it set
 * last as a move made by others.
 */
#include "engine/actions/MoveBy.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return finishCreate(new (std::nothrow) MoveBy(), [&](MoveBy* m) { return m->init(duration, delta); });
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    initWithDuration(duration);
    delta_ = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    // With delta 100, t = 0.5 sets x to 50. If another action then moves the node to 60, start_
    // becomes 10 and t = 0.6 sets 70.
    start_ += target->getPosition() - previous_;
    previous_ = start_ + delta_ * t;
    target->setPosition(previous_);
}

}  // namespace engine
