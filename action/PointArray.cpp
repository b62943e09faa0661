/*
 * Builds point lists and copies of them; copies share no storage with the source.
 */
#include "action/PointArray.h"

#include <new>
#include <utility>

namespace action {

PointArray* PointArray::create(std::vector<engine::Vec2> points)
{
    auto* array = new (std::nothrow) PointArray(std::move(points));
    if (array) array->autorelease();
    return array;
}

const engine::Vec2& PointArray::get(std::size_t index) const
{
    // With 3 points, index 3 reads point 2. EaseWalkTo relies on this for its final leg.
    return index < points_.size() ? points_[index] : points_.back();
}

PointArray* PointArray::clone() const { return create(points_); }

PointArray* PointArray::reversed() const
{
    return create(std::vector<engine::Vec2>(points_.rbegin(), points_.rend()));
}

}  // namespace action
