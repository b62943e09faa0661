/*
 * Runs a list of actions one after another along a single time line. init() records in ends_ where
 * each part finishes, and update() turns t into seconds and hands them to advanceTo(), which
 * finishes every part already passed and updates the one the time falls in. current_ and
 * currentStarted_ carry the position from frame to frame, and parts are started lazily, when the
 * time line reaches them. After each call into a part running_ is checked again, because that call
 * may have stopped the sequence.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>
#include <new>

#include "engine/actions/ScopedRetain.h"
#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return finishCreate(new (std::nothrow) Sequence(), [&](Sequence* s) { return s->init(actions); });
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    parts_.clear();
    ends_.clear();
    total_ = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Sequence: skipping a null action");
            continue;
        }
        parts_.add(action);
        // A negative duration counts as zero, so the end times never decrease. Durations 1, 0 and
        // 2 give ends_ of 1, 1 and 3.
        total_ += std::max(0.0f, action->getDuration());
        ends_.push_back(total_);
    }
    initWithDuration(static_cast<float>(total_));
    return true;
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    if (!parts_.cloneInto(copies)) {
        log("Sequence: a part cannot be cloned");
        return nullptr;
    }
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(parts_.size());
    // The index is unsigned, so it is tested before it is lowered; an empty list skips the loop.
    for (std::size_t i = parts_.size(); i-- > 0;) {
        auto* back = static_cast<FiniteTimeAction*>(parts_[i]->reverse());
        if (!back) {
            log("Sequence: part %zu has no reverse", i);
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    if (running_) stop();
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    running_ = true;
}

void Sequence::stop()
{
    // Flag first: a part's stop may call back into this sequence.
    const bool wasRunning = running_;
    running_ = false;
    if (wasRunning && currentStarted_ && current_ < parts_.size()) {
        currentStarted_ = false;
        parts_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!running_) return;
    ScopedRetain keepAlive(this);
    const bool toEnd = t >= 1.0f;
    // At the end total_ is passed as it is, and toEnd makes advanceTo() finish every remaining
    // part without relying on a comparison of rounded times.
    advanceTo(toEnd ? total_ : std::max(0.0, static_cast<double>(t) * total_), toEnd);
}

bool Sequence::startCurrent()
{
    // Set before the call, so that a stop() made from inside the part's start still stops that
    // part.
    currentStarted_ = true;
    parts_[current_]->startWithTarget(getTarget());
    return running_;
}

void Sequence::advanceTo(double tau, bool toEnd)
{
    while (current_ < parts_.size()) {
        if (!currentStarted_ && !startCurrent()) return;
        FiniteTimeAction* part = parts_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double length = ends_[current_] - begin;
        // With ends_ of 1, 1 and 3 and tau = 2, the first two parts are finished in turn and the
        // third gets (2 - 1) / 2 = 0.5.
        if (!toEnd && tau < ends_[current_] && length > 0.0) {
            part->update(static_cast<float>(std::clamp((tau - begin) / length, 0.0, 1.0)));
            return;
        }
        // The part is over: its last update is exactly t = 1, then it stops.
        part->update(1.0f);
        if (!running_) return;
        // Cleared before the part's stop, so a stop() of the sequence from in there does not stop
        // the same part twice.
        currentStarted_ = false;
        part->stop();
        if (!running_) return;
        ++current_;
    }
}

}  // namespace engine
