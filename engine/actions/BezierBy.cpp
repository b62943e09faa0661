/*
 * Moves a node along a cubic curve by adding the curve's offset at the current progress to a start
 * point. The relative form rebases that start whenever the node was moved by something else
 * between updates. The absolute form reuses the same stepping: at each start it turns its stored
 * points into offsets from the node's position.
 */
#include "engine/actions/BezierBy.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Cubic Bezier from 0 through control points b and c to d, at t in 0..1.
float bezierAt(float b, float c, float d, float t)
{
    // The start point is 0, so its term drops out. With b = 0, c = 10, d = 10 and t = 0.5 this
    // gives 3.75 + 1.25 = 5.
    const float u = 1.0f - t;
    return 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return finishCreate(new (std::nothrow) BezierBy(), [&](BezierBy* b) { return b->init(duration, config); });
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    initWithDuration(duration);
    config_ = config;
    return true;
}

BezierBy* BezierBy::clone() const { return create(getDuration(), config_); }

BezierBy* BezierBy::reverse() const
{
    BezierConfig back;
    // The control points swap and are measured from the old end: x values 10, 20, 30 become -10,
    // -20, -30.
    back.controlPoint1 = config_.controlPoint2 - config_.endPosition;
    back.controlPoint2 = config_.controlPoint1 - config_.endPosition;
    back.endPosition = -config_.endPosition;
    return create(getDuration(), back);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    const Vec2 offset(bezierAt(config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t),
                      bezierAt(config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t));
    start_ += target->getPosition() - previous_;
    previous_ = start_ + offset;
    target->setPosition(previous_);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return finishCreate(new (std::nothrow) BezierTo(), [&](BezierTo* b) {
        b->absolute_ = config;
        return b->init(duration, config);
    });
}

BezierTo* BezierTo::clone() const { return create(getDuration(), absolute_); }

BezierTo* BezierTo::reverse() const { return nullptr; }

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    // start_ must already be set by the base call. Working from absolute_ lets the action start
    // again from another place.
    config_.controlPoint1 = absolute_.controlPoint1 - start_;
    config_.controlPoint2 = absolute_.controlPoint2 - start_;
    config_.endPosition = absolute_.endPosition - start_;
}

}  // namespace engine
