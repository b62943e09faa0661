// JumpBy: moves the target by an offset in a number of parabolic hops of a given height
// (in points, upwards). Like MoveBy it keeps moves made by others meanwhile. JumpTo hops
// to an absolute position instead.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool init(float duration, const Vec2& delta, float height, int jumps);

    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    // A jump to an absolute place has no reverse.
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;

private:
    Vec2 end_;
};

}  // namespace engine
