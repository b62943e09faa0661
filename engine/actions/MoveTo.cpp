/*
 * Interpolates a node's position between the point read at start and a fixed end, overwriting
 * moves made by others on the way.
 */
#include "engine/actions/MoveTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return finishCreate(new (std::nothrow) MoveTo(), [&](MoveTo* m) { return m->init(duration, position); });
}

bool MoveTo::init(float duration, const Vec2& position)
{
    initWithDuration(duration);
    end_ = position;
    return true;
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    // Using end_ itself avoids rounding error at the end, and keeps progress above 1 from
    // overshooting.
    target->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
