/*
 * Moves a node along a straight offset with a parabolic lift added to y, rebasing the start point
 * when the node was moved by something else between updates. The absolute form leaves the offset
 * at zero until start, then derives it from the node's position.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return finishCreate(new (std::nothrow) JumpBy(),
                        [&](JumpBy* j) { return j->init(duration, delta, height, jumps); });
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    jumps_ = jumps < 1 ? 1 : jumps;
    return true;
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }

// The height keeps its sign, so the hops still rise on the way back.
JumpBy* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    // Each hop is a parabola over its share of the time, 0 at both ends.
    const float hop = t >= 1.0f ? 0.0f : std::fmod(t * jumps_, 1.0f);
    // The factor 4 makes the peak equal height_: with 2 jumps, t = 0.25 gives hop 0.5 and 4 * 0.5
    // * 0.5 = 1.
    const float lift = height_ * 4.0f * hop * (1.0f - hop);
    start_ += target->getPosition() - previous_;
    previous_ = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target->setPosition(previous_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return finishCreate(new (std::nothrow) JumpTo(), [&](JumpTo* j) {
        j->end_ = position;
        return j->init(duration, Vec2::ZERO, height, jumps);
    });
}

JumpTo* JumpTo::clone() const { return create(getDuration(), end_, height_, jumps_); }

JumpTo* JumpTo::reverse() const { return nullptr; }

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Recomputed at each start, after the base call has set start_; clone() therefore passes end_,
    // not this offset.
    delta_ = end_ - start_;
}

}  // namespace engine
