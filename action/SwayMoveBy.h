// SwayMoveBy: a straight move by `delta` with a sine wave of `amplitude` points laid over
// it, `frequency` waves over the whole duration, across the chosen axis (horizontal waves
// along x, any other direction along y). Absolute placement from p0: concurrent moves are
// overridden while it runs.
#pragma once

#include "action/SwayDirection.h"
#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class SwayMoveBy : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `delta` and `amplitude` in points, `frequency`
    // in waves per duration.
    static SwayMoveBy* create(float duration, const engine::Vec2& delta, float amplitude,
                              float frequency, SwayDirection direction);

    SwayMoveBy* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    SwayMoveBy() = default;
    bool init(float duration, const engine::Vec2& delta, float amplitude, float frequency,
              SwayDirection direction);

    engine::Vec2 delta_;
    engine::Vec2 origin_;
    float amplitude_ = 0.0f;
    float frequency_ = 0.0f;
    SwayDirection direction_ = SwayDirection::VERTICAL;
};

}  // namespace action
