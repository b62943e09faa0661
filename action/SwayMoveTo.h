// SwayMoveTo: a SwayMoveBy towards an end point: at each start the move becomes
// end - p0, so a restarted one still ends on `end`.
#pragma once

#include "action/SwayMoveBy.h"

namespace action {

class SwayMoveTo : public SwayMoveBy {
public:
    // Autoreleased; `end` in points, the rest as SwayMoveBy.
    static SwayMoveTo* create(float duration, const engine::Vec2& end, float amplitude,
                              float frequency, SwayDirection direction);

    SwayMoveTo* clone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    SwayMoveTo() = default;
    bool init(float duration, const engine::Vec2& end, float amplitude, float frequency,
              SwayDirection direction);

private:
    engine::Vec2 end_;
};

}  // namespace action
