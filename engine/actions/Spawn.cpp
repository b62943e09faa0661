/*
 * Runs a list of actions side by side on one clock as long as the longest of them.
 * startWithTarget() starts all the parts, update() turns t into seconds and gives each part its
 * own share of its own duration, and finished_ marks the parts that have had their stop, so that
 * neither update() nor stop() touches them again. Since a part may stop the spawn from within a
 * call, running_ is checked after each one and a reference is held meanwhile.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <new>

#include "engine/actions/DelayTime.h"
#include "engine/actions/ScopedRetain.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return finishCreate(new (std::nothrow) Spawn(), [&](Spawn* s) { return s->init(actions); });
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    parts_.clear();
    total_ = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Spawn: skipping a null action");
            continue;
        }
        if (parts_.contains(action)) {
            // Replaces only the local pointer, so the caller's list keeps its entries. The first
            // listing uses the original object and later ones use clones; a failed clone makes the
            // whole init fail.
            action = static_cast<FiniteTimeAction*>(action->clone());
            if (!action) {
                log("Spawn: an action listed twice cannot be cloned");
                return false;
            }
        }
        parts_.add(action);
        total_ = std::max(total_, static_cast<double>(std::max(0.0f, action->getDuration())));
    }
    // Sized from parts_ rather than from the argument, because null entries were skipped and both
    // must share the same index.
    finished_.assign(parts_.size(), 0);
    initWithDuration(static_cast<float>(total_));
    return true;
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    if (!parts_.cloneInto(copies)) {
        log("Spawn: a part cannot be cloned");
        return nullptr;
    }
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(parts_.size());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        FiniteTimeAction* part = parts_[i];
        auto* back = static_cast<FiniteTimeAction*>(part->reverse());
        if (!back) {
            log("Spawn: part %zu has no reverse", i);
            return nullptr;
        }
        // Played backwards, a part that ended early must start late.
        const double lead = total_ - std::max(0.0f, part->getDuration());
        // With durations 3 and 1, the second part has a lead of 2: its reverse becomes a delay of
        // 2 followed by 1 second of action, ending at 3 with the other. The longest part has no
        // lead and is added unwrapped.
        if (lead > 0.0) back = Sequence::createWithTwoActions(DelayTime::create(static_cast<float>(lead)), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    if (running_) stop();
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    running_ = true;
    ScopedRetain keepAlive(this);
    // Testing running_ on each round keeps the remaining parts from being started once a part's
    // start has stopped this spawn.
    for (std::size_t i = 0; i < parts_.size() && running_; ++i) parts_[i]->startWithTarget(target);
}

void Spawn::stop()
{
    const bool wasRunning = running_;
    running_ = false;
    if (wasRunning) {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            // Parts that ended early already had their stop in update().
            if (finished_[i]) continue;
            finished_[i] = 1;
            parts_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!running_) return;
    ScopedRetain keepAlive(this);
    const bool toEnd = t >= 1.0f;
    const double tau = std::max(0.0, static_cast<double>(t) * total_);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = parts_[i];
        const double length = std::max(0.0f, part->getDuration());
        // With total_ 3 and t = 0.5, tau is 1.5: a part of length 1 is over, while one of length 3
        // gets 0.5. A zero length counts as over at once, which also keeps it out of the division
        // below.
        const bool over = toEnd || length <= 0.0 || tau >= length;
        part->update(over ? 1.0f : static_cast<float>(tau / length));
        if (!running_) return;
        if (over) {
            // Marked before the call, so a stop() of the spawn from inside the part's stop passes
            // over this part.
            finished_[i] = 1;
            part->stop();
            if (!running_) return;
        }
    }
}

}  // namespace engine
