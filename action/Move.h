// Move: adds `velocity` to the target's position on every update, that is per frame and
// not per second, for the duration. It adds to whatever else moves the target.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class Move : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `velocity` in points per frame.
    static Move* create(float duration, const engine::Vec2& velocity);

    Move* clone() const override;
    void update(float t) override;

protected:
    Move() = default;
    bool init(float duration, const engine::Vec2& velocity);

private:
    engine::Vec2 velocity_;
};

}  // namespace action
