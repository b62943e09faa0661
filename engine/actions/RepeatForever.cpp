/*
 * Drives an inner interval action pass after pass from the frame clock. Each frame advance() adds
 * dt to phase_; whenever phase_ reaches the inner duration, nextPass() ends one pass and begins
 * another, and what is left over becomes the inner action's t. Nothing moves until
 * startWithTarget() has set running_. stop() clears that flag, and this is how code in the middle
 * of a pass learns that a callback has ended the repeat.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>
#include <new>

#include "engine/actions/ScopedRetain.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return finishCreate(new (std::nothrow) RepeatForever(), [&](RepeatForever* r) { return r->init(action); });
}

RepeatForever::~RepeatForever()
{
    if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    assignRetained(inner_, action);
    initWithDuration(action->getDuration());
    return true;
}

RepeatForever* RepeatForever::clone() const
{
    auto* copy = static_cast<ActionInterval*>(inner_->clone());
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const
{
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    if (running_) stop();
    ActionInterval::startWithTarget(target);
    phase_ = 0.0;
    running_ = true;
    ScopedRetain keepAlive(this);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    const bool wasRunning = running_;
    running_ = false;
    // The flag is already down here, so a nested stop() from the inner action's own stop does not
    // stop it a second time.
    if (wasRunning) inner_->stop();
    ActionInterval::stop();
}

bool RepeatForever::nextPass()
{
    inner_->update(1.0f);
    if (!running_) return false;
    inner_->stop();
    if (!running_) return false;
    inner_->startWithTarget(getTarget());
    return running_;
}

bool RepeatForever::advance(float dt)
{
    // No reference of its own: the action manager keeps a removed action alive until its
    // update ends, and composites hold their parts.
    if (!running_) return false;
    // The base clock's rule for a frame (negative counts as zero), without its update call.
    firstTick_ = false;
    const double delta = std::max(0.0f, dt);
    elapsed_ += delta;
    phase_ += delta;

    const double length = inner_->getDuration();
    // Handled apart because subtracting a zero length would never bring phase_ down, and the
    // division below needs a positive length.
    if (length <= 0.0) {
        nextPass();
        return false;
    }
    // With a length of 1, phase_ at 0.9 and a frame of 1.3, phase_ becomes 2.2: two passes end
    // here and the inner action is then updated at 0.2.
    while (phase_ >= length) {
        phase_ -= length;
        if (!nextPass()) return false;
    }
    inner_->update(static_cast<float>(phase_ / length));
    return false;  // never done
}

void RepeatForever::update(float) {}

bool RepeatForever::isDone() const { return false; }

}  // namespace engine
