#include "engine/actions/RotateTo.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return finishCreate(new (std::nothrow) RotateTo(), [&](RotateTo* r) { return r->init(duration, degrees); });
}

bool RotateTo::init(float duration, float degrees)
{
    initWithDuration(duration);
    end_ = degrees;
    return true;
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The difference brought into [-180, 180]: the same end angle, the shorter way.
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    turn_ = turn;
}

void RotateTo::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    // start_ + turn_ names the same angle as end_; the end value is end_ itself.
    target->setRotation(t >= 1.0f ? end_ : start_ + turn_ * t);
}

}  // namespace engine
