/*
 * Keeps a running start angle and recomputes the absolute angle from it on each update, so
 * startWithTarget has to record the target's angle first.
 */
#include "action/Rotate.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

Rotate* Rotate::create(float duration, float speed)
{
    return engine::finishCreate(new (std::nothrow) Rotate(),
                                [&](Rotate* a) { return a->init(duration, speed); });
}

bool Rotate::init(float duration, float speed)
{
    speed_ = speed;
    return initWithDuration(duration);
}

Rotate* Rotate::clone() const { return create(duration_, speed_); }

Rotate* Rotate::reverse() const { return create(duration_, -speed_); }

void Rotate::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    startAngle_ = target->getRotation();
    previousAngle_ = startAngle_;
}

void Rotate::update(float t)
{
    if (!target_) return;
    // From 10 degrees at speed 90 over 2 seconds, t = 0.5 sets 100. If something else then adds 5,
    // the start becomes 15.
    startAngle_ += target_->getRotation() - previousAngle_;
    const float angle = startAngle_ + speed_ * duration_ * t;
    target_->setRotation(angle);
    previousAngle_ = angle;
}

}  // namespace action
