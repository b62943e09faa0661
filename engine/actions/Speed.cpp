/*
 * Passes start, step and stop on to an inner interval action, multiplying each dt by speed_ on the
 * way. No elapsed time is kept here: progress lives in the inner action, so a changed speed
 * affects only later steps and isDone() simply asks the inner action.
 */
#include "engine/actions/Speed.h"

#include <new>

#include "engine/actions/ScopedRetain.h"
#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed)
{
    return finishCreate(new (std::nothrow) Speed(), [&](Speed* s) { return s->init(action, speed); });
}

Speed::~Speed()
{
    if (inner_) inner_->release();
}

bool Speed::init(ActionInterval* action, float speed)
{
    if (!action) {
        log("Speed: no action to run");
        return false;
    }
    assignRetained(inner_, action);
    speed_ = speed;
    return true;
}

Speed* Speed::clone() const
{
    auto* copy = static_cast<ActionInterval*>(inner_->clone());
    return copy ? create(copy, speed_) : nullptr;
}

Speed* Speed::reverse() const
{
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    // The speed keeps its sign; the backward motion comes from the reversed inner action.
    return back ? create(back, speed_) : nullptr;
}

void Speed::startWithTarget(Node* target)
{
    if (running_) stop();
    Action::startWithTarget(target);
    running_ = true;
    ScopedRetain keepAlive(this);
    inner_->startWithTarget(target);
}

void Speed::stop()
{
    const bool wasRunning = running_;
    running_ = false;
    if (wasRunning) inner_->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    if (!running_) return;
    ScopedRetain keepAlive(this);
    // A dt of 0.02 at speed 2 reaches the inner action as 0.04.
    inner_->step(dt * speed_);
}

bool Speed::isDone() const { return inner_->isDone(); }

}  // namespace engine
