// SlideOut: moves the target from p0 by `delta` in a straight line at constant speed; it
// stays visible. Stacks with other moves (see StackedPosition).
#pragma once

#include "action/StackedPosition.h"
#include "engine/actions/Action.h"

namespace action {

class SlideOut : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `delta` in points.
    static SlideOut* create(float duration, const engine::Vec2& delta);

    SlideOut* clone() const override;
    // SlideIn over the same delta (not negated).
    engine::ActionInterval* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    SlideOut() = default;
    bool init(float duration, const engine::Vec2& delta);

private:
    StackedPosition position_;
    engine::Vec2 delta_;
};

}  // namespace action
