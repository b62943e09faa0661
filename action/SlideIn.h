// SlideIn: brings the target into place from an offset: at start it is shown and put at
// p0 + delta, then it travels in a straight line at constant speed back to p0. Stacks with
// other moves (see StackedPosition).
#pragma once

#include "action/StackedPosition.h"
#include "engine/actions/Action.h"

namespace action {

class SlideIn : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `delta` in points.
    static SlideIn* create(float duration, const engine::Vec2& delta);

    SlideIn* clone() const override;
    // SlideOut over the same delta (not negated).
    engine::ActionInterval* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    SlideIn() = default;
    bool init(float duration, const engine::Vec2& delta);

private:
    StackedPosition position_;
    engine::Vec2 delta_;
};

}  // namespace action
