/*
 * Walks a node through a point list at a pace set by the list's length. Starting snaps the node to
 * the first point; update picks the leg from the progress, interpolates along it and then calls
 * the hook. Clones and reversed walks get their own copy of the list.
 */
#include "action/EaseWalkTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

EaseWalkTo* EaseWalkTo::create(float duration, PointArray* points)
{
    return engine::finishCreate(new (std::nothrow) EaseWalkTo(),
                                [&](EaseWalkTo* a) { return a->init(duration, points); });
}

EaseWalkTo* EaseWalkTo::clone() const
{
    return create(duration_, points_ ? points_->clone() : nullptr);
}

EaseWalkTo* EaseWalkTo::reverse() const
{
    return create(duration_, points_ ? points_->reversed() : nullptr);
}

void EaseWalkTo::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target && hasPoints()) target->setPosition(points_->get(0));
}

void EaseWalkTo::update(float t)
{
    if (!target_ || !hasPoints()) return;
    const int count = int(points_->count());
    // With 4 points, t = 0.625 gives f = 2.5: halfway from point 2 to point 3.
    const float f = float(count) * t;
    const int i = static_cast<int>(f);
    if (i >= count) {
        target_->setPosition(points_->get(std::size_t(i - 1)));
        return;
    }
    const engine::Vec2& from = points_->get(std::size_t(i));
    // On the last index, i + 1 is past the end and get returns the last point again, so the hook
    // receives a leg of zero length.
    const engine::Vec2& to = points_->get(std::size_t(i + 1));
    target_->setPosition(from + (to - from) * (f - float(i)));
    index_ = i;
    playActionByPos(from, to, target_);
}

void EaseWalkTo::playActionByPos(const engine::Vec2&, const engine::Vec2&, engine::Node*) {}

}  // namespace action
