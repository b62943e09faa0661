/*
 * Maps time to an index in a retained point list and moves the target when that index grows.
 * startWithTarget first puts the target on the current point.
 */
#include "action/WalkTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

WalkTo* WalkTo::create(float duration, PointArray* points)
{
    return engine::finishCreate(new (std::nothrow) WalkTo(),
                                [&](WalkTo* a) { return a->init(duration, points); });
}

WalkTo::~WalkTo()
{
    if (points_) points_->release();
}

bool WalkTo::init(float duration, PointArray* points)
{
    setPointArr(points);
    return initWithDuration(duration);
}

void WalkTo::setPointArr(PointArray* points) { engine::assignRetained(points_, points); }

WalkTo* WalkTo::clone() const
{
    // index_ is not passed on, so the copy begins at its first point.
    return create(duration_, points_ ? points_->clone() : nullptr);
}

WalkTo* WalkTo::reverse() const
{
    return create(duration_, points_ ? points_->reversed() : nullptr);
}

void WalkTo::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target && hasPoints()) target->setPosition(points_->get(std::size_t(index_)));
}

void WalkTo::update(float t)
{
    if (!target_ || !hasPoints()) return;
    // With four points, t = 0.5 gives 1 and t = 1 gives 3, the last index. Early negative values
    // never exceed index_, so they cause no move.
    const int i = static_cast<int>(float(points_->count()) * t - 1.0f);
    if (i > index_) {
        target_->setPosition(points_->get(std::size_t(i)));
        index_ = i;
    }
}

}  // namespace action
