/*
 * Moves a node's scale in a straight line from the values read at start to stored end values, x
 * and y independently. The end and start fields are open to subclasses, which may set new end
 * values after the base start has run.
 */
#include "engine/actions/ScaleTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return finishCreate(new (std::nothrow) ScaleTo(), [&](ScaleTo* s) { return s->init(duration, scaleX, scaleY); });
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    initWithDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    if (t >= 1.0f) {
        // Sets the stored end values directly, so float rounding in the interpolation cannot leave
        // the scale slightly off.
        target->setScale(endX_, endY_);
        return;
    }
    target->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
