// PointArray: a reference-counted list of points, shared by the walk actions and whoever
// built it. Main thread only.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace action {

class PointArray : public engine::Ref {
public:
    // Autoreleased.
    static PointArray* create(std::vector<engine::Vec2> points = {});

    void add(const engine::Vec2& point) { points_.push_back(point); }
    std::size_t count() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    // The point at `index`; an index past the end reads the last point (the list must
    // not be empty).
    const engine::Vec2& get(std::size_t index) const;
    const std::vector<engine::Vec2>& points() const { return points_; }

    // Autoreleased copies.
    PointArray* clone() const;
    PointArray* reversed() const;

private:
    explicit PointArray(std::vector<engine::Vec2> points) : points_(std::move(points)) {}

    std::vector<engine::Vec2> points_;
};

}  // namespace action
