// CircleMoveBy: turns the target about `center` by `degrees` (counter-clockwise for
// positive degrees), keeping its distance from the center. Absolute placement.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class CircleMoveBy : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `center` in points.
    static CircleMoveBy* create(float duration, const engine::Vec2& center, float degrees);

    CircleMoveBy* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    CircleMoveBy() = default;
    bool init(float duration, const engine::Vec2& center, float degrees);
    static float toRadians(float degrees);

    engine::Vec2 center_;
    engine::Vec2 origin_;
    engine::Vec2 arm_;  // p0 - center
    float degrees_ = 0.0f;
    float sweep_ = 0.0f;  // radians
};

}  // namespace action
