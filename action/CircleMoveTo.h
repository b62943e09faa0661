// CircleMoveTo: turns the target about `center` until its polar angle around it is
// `degrees` (counter-clockwise from +x), keeping its distance from the center. The sweep
// is worked out from the target's angle at each start, so a restarted one still ends there.
#pragma once

#include "action/CircleMoveBy.h"

namespace action {

class CircleMoveTo : public CircleMoveBy {
public:
    // Autoreleased; `duration` in seconds, `center` in points.
    static CircleMoveTo* create(float duration, const engine::Vec2& center, float degrees);

    CircleMoveTo* clone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    CircleMoveTo() = default;
};

}  // namespace action
