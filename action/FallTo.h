// FallTo: a FallBy whose height is capped: the target never goes above limit.y (limit.x is
// not used). Stacks with other moves (see StackedPosition).
#pragma once

#include "action/StackedPosition.h"
#include "engine/actions/Action.h"

namespace action {

class FallTo : public engine::ActionInterval {
public:
    // Autoreleased; units as FallBy, `limit` in points.
    static FallTo* create(float duration, const engine::Vec2& velocity, const engine::Vec2& limit,
                          float gravity);

    FallTo* clone() const override;
    // A throw with the velocity this one ends with, mirrored in x: (-vx, vy - g D), same
    // limit and gravity. It does not retrace the fall (that would start at (-vx, g D - vy)).
    FallTo* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    FallTo() = default;
    bool init(float duration, const engine::Vec2& velocity, const engine::Vec2& limit, float gravity);

private:
    StackedPosition position_;
    engine::Vec2 limit_;
    engine::Vec2 velocity_;
    float gravity_ = 0.0f;
};

}  // namespace action
