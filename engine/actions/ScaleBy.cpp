/*
 * Scales a node relative to its size at start by reusing the ScaleTo interpolation: each start
 * turns the factors into end values, and the inherited update() moves towards them.
 */
#include "engine/actions/ScaleBy.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return finishCreate(new (std::nothrow) ScaleBy(), [&](ScaleBy* s) {
        // Kept apart from endX_ and endY_, which every start overwrites; clone() and reverse()
        // need the plain factors.
        s->factorX_ = factorX;
        s->factorY_ = factorY;
        return s->init(duration, factorX, factorY);
    });
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const
{
    if (factorX_ == 0.0f || factorY_ == 0.0f) {
        log("ScaleBy: a scale by 0 has no reverse");
        return nullptr;
    }
    return create(getDuration(), 1.0f / factorX_, 1.0f / factorY_);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The base start must run first, since it reads startX_ and startY_. A start scale of 2 with
    // factor 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
