/*
 * Converts an end point into a delta at each start and leaves the movement itself to
 * SwayMoveBy::update.
 */
#include "action/SwayMoveTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

SwayMoveTo* SwayMoveTo::create(float duration, const engine::Vec2& end, float amplitude,
                               float frequency, SwayDirection direction)
{
    return engine::finishCreate(new (std::nothrow) SwayMoveTo(), [&](SwayMoveTo* a) {
        return a->init(duration, end, amplitude, frequency, direction);
    });
}

bool SwayMoveTo::init(float duration, const engine::Vec2& end, float amplitude, float frequency,
                      SwayDirection direction)
{
    end_ = end;
    // Here end only fills delta_ until startWithTarget replaces it.
    return SwayMoveBy::init(duration, end, amplitude, frequency, direction);
}

SwayMoveTo* SwayMoveTo::clone() const
{
    // Copies end_, not delta_, which depends on where this action's target stood.
    return create(duration_, end_, amplitude_, frequency_, direction_);
}

void SwayMoveTo::startWithTarget(engine::Node* target)
{
    SwayMoveBy::startWithTarget(target);
    // The base call must come first, as it sets origin_.
    if (target) delta_ = end_ - origin_;
}

}  // namespace action
