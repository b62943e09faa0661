/*
 * Runs an inner action several times by mapping overall progress to a count of finished
 * repetitions plus a fraction of the current one. Each finished repetition is driven to its end,
 * stopped and, unless it was the last, started again. Calls into the inner action may stop this
 * one, so running_ is checked after them and a reference is held meanwhile.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/ScopedRetain.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return finishCreate(new (std::nothrow) Repeat(), [&](Repeat* r) { return r->init(action, times); });
}

Repeat::~Repeat()
{
    if (inner_) inner_->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    assignRetained(inner_, action);
    times_ = times;
    const double inner = std::max(0.0f, action->getDuration());
    initWithDuration(static_cast<float>(inner * static_cast<double>(times)));
    return true;
}

Repeat* Repeat::clone() const
{
    auto* copy = static_cast<FiniteTimeAction*>(inner_->clone());
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const
{
    // An inner action without a reverse, such as BezierTo, yields null here, and so does the whole
    // repeat.
    auto* back = static_cast<FiniteTimeAction*>(inner_->reverse());
    return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    // Restarting mid-run first stops the inner action, so each of its starts is paired with a
    // stop.
    if (running_) stop();
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    running_ = true;
    innerStarted_ = false;
    if (times_ == 0) return;
    ScopedRetain keepAlive(this);
    // Set before the call, so that a stop() made from inside it also stops the inner action.
    innerStarted_ = true;
    inner_->startWithTarget(target);
}

void Repeat::stop()
{
    const bool wasRunning = running_;
    // Both flags are cleared before calling out, so a nested stop() does not stop the inner action
    // twice.
    running_ = false;
    if (wasRunning && innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

// Returns false once a callback has stopped this action; the caller must then leave the inner
// action alone.
bool Repeat::completeUpTo(unsigned done)
{
    while (completed_ < done) {
        inner_->update(1.0f);
        if (!running_) return false;
        innerStarted_ = false;
        inner_->stop();
        if (!running_) return false;
        ++completed_;
        if (completed_ < times_) {
            innerStarted_ = true;
            inner_->startWithTarget(getTarget());
            if (!running_) return false;
        }
    }
    return true;
}

void Repeat::update(float t)
{
    if (!running_ || completed_ >= times_) return;
    ScopedRetain keepAlive(this);
    if (inner_->getDuration() <= 0.0f) {
        // All repetitions fall on one instant.
        if (t < 1.0f) return;
        unsigned done = times_;
        if (done > kMaxInstantRepetitions) {
            log("Repeat: %u repetitions of an instant action cut to %u", times_, kMaxInstantRepetitions);
            done = kMaxInstantRepetitions;
        }
        if (completeUpTo(done) && completed_ < times_) {
            // Cut short: the rest are dropped, so the inner action is not left running.
            innerStarted_ = false;
            inner_->stop();
            // Marks the run as complete, so later updates return at the first check.
            completed_ = times_;
        }
        return;
    }
    // Repetitions elapsed so far, counted in double so that huge counts keep their fraction.
    const double reps = t >= 1.0f ? static_cast<double>(times_) : std::max(0.0, static_cast<double>(t)) * times_;
    const double whole = std::floor(reps);
    // With 3 times and t = 0.5, reps is 1.5: one repetition is completed and the next is updated
    // to 0.5.
    const unsigned done = whole >= times_ ? times_ : static_cast<unsigned>(whole);
    if (!completeUpTo(done)) return;
    // Progress may run backwards under an ease: with 2 completed and reps at 1.8, the clamp gives
    // 0 instead of -0.2.
    if (completed_ < times_) inner_->update(static_cast<float>(std::clamp(reps - completed_, 0.0, 1.0)));
}

}  // namespace engine
