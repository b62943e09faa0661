/*
 * Turns a node by a fixed angle: the rotation is read once at start, and each update sets that
 * value plus the share t of the angle, so rounding does not build up over frames.
 */
#include "engine/actions/RotateBy.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees)
{
    return finishCreate(new (std::nothrow) RotateBy(), [&](RotateBy* r) { return r->init(duration, degrees); });
}

bool RotateBy::init(float duration, float degrees)
{
    initWithDuration(duration);
    degrees_ = degrees;
    return true;
}

RotateBy* RotateBy::clone() const { return create(getDuration(), degrees_); }

RotateBy* RotateBy::reverse() const { return create(getDuration(), -degrees_); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    // From a start of 30 with degrees_ 90, t = 0.5 sets 75.
    if (Node* target = getTarget()) target->setRotation(start_ + degrees_ * t);
}

}  // namespace engine
