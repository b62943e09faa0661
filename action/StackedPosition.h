// StackedPosition: how the moves that work by offsets (slide in/out, falls, vibration)
// share a target with other moves running at the same time. It keeps a start point S and
// the point it set last, P; before each placement it takes in whatever else moved the
// target since (S += current - P), so concurrent moves add up instead of fighting.
#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace action {

class StackedPosition {
public:
    // At start: S = P = start.
    void begin(const engine::Vec2& start)
    {
        start_ = start;
        previous_ = start;
    }

    // S after taking in the target's foreign movement since the last place().
    const engine::Vec2& follow(const engine::Node& target)
    {
        start_ += target.getPosition() - previous_;
        return start_;
    }

    // Sets the target's position and remembers it as P.
    void place(engine::Node& target, const engine::Vec2& point)
    {
        target.setPosition(point);
        previous_ = point;
    }

    const engine::Vec2& start() const { return start_; }

private:
    engine::Vec2 start_;
    engine::Vec2 previous_;
};

}  // namespace action
