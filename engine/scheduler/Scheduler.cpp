/*
 * Runs callbacks on each update: first the per-frame entries in ascending priority, then the keyed
 * timers target by target, then the functions from a locked queue. Callbacks may add or remove
 * entries while the lists are being walked, so removal only sets a flag and new per-frame entries
 * wait in a pending list until compact() erases and merges. Outside an update, those changes are
 * compacted at once. The mutex guards only the function queue, so the other calls belong on the
 * thread that runs update().
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// Time is accumulated in double so that many small float steps add up to whole intervals
// (60 steps of 1/60 s reach 1.0 s).
struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    // Time not yet used up by a firing; the remainder carries over to the next interval.
    double elapsed = 0.0;
    // Firings after the first: 0 fires once, 2 fires three times.
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    // The update() that added it (0: added between updates); skipped by that update, so
    // what is added during a frame starts in the next, wherever its target is in the list.
    std::uint64_t addedInUpdate = 0;
    // True until the first firing, which waits for delay instead of interval.
    bool useDelay = false;
    bool removed = false;
};

struct Scheduler::TargetTimers {
    void* target = nullptr;
    // Held by pointer, so a running timer stays put when its callback adds another and the vector
    // grows.
    std::vector<std::unique_ptr<Timer>> timers;
    // One flag for all timers of the target.
    bool paused = false;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool removed = false;
    Callback callback;
};

namespace {

// Fires once; false when the timer is finished (or removed by its own callback).
bool fireTimer(Scheduler::Callback& cb, bool& removed, unsigned& timesExecuted, unsigned repeat,
               float arg)
{
    ++timesExecuted;
    // Set before the callback runs, so a callback that schedules its own key again on the last
    // firing finds no live timer and simply adds a new one.
    if (repeat != Scheduler::REPEAT_FOREVER && timesExecuted > repeat) removed = true;
    cb(arg);
    return !removed;
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetTimers* Scheduler::findTarget(void* target) const
{
    auto it = targetIndex_.find(target);
    return it == targetIndex_.end() ? nullptr : it->second;
}

Scheduler::Timer* Scheduler::findTimer(TargetTimers* entry, const std::string& key) const
{
    if (!entry) return nullptr;
    for (auto& timer : entry->timers) {
        if (!timer->removed && timer->key == key) return timer.get();
    }
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(void* target) const
{
    // An entry added during an update sits in pendingUpdates_ until compact(), so both lists must
    // be searched.
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (!entry->removed && entry->target == target) return entry.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback cb, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    if (!cb || key.empty()) return;
    TargetTimers* entry = findTarget(target);
    if (!entry) {
        targets_.push_back(std::make_unique<TargetTimers>());
        entry = targets_.back().get();
        entry->target = target;
        // Applies only to a new entry; for a target that already has one, the paused argument is
        // ignored and its current state stays.
        entry->paused = paused;
        targetIndex_[target] = entry;
    }
    // A live timer of the same key is replaced, never rewritten in place: its callback may
    // be the one running right now.
    if (Timer* old = findTimer(entry, key)) {
        old->removed = true;
        dirty_ = true;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(cb);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->addedInUpdate = updating_ ? updateSerial_ : 0;
    entry->timers.push_back(std::move(timer));
    // During an update the replaced timer must stay allocated, since its callback may be on the
    // call stack.
    if (!updating_) compact();
}

void Scheduler::schedule(Callback cb, void* target, float interval, bool paused, const std::string& key)
{
    schedule(std::move(cb), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (Timer* timer = findTimer(findTarget(target), key)) {
        timer->removed = true;
        dirty_ = true;
        if (!updating_) compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const
{
    return findTimer(findTarget(target), key) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback cb)
{
    if (!cb) return;
    if (UpdateEntry* old = findUpdate(target)) {
        // The old entry stops at once, while the new one waits for compact(). Replacing an entry
        // before its turn in an update therefore leaves the target without a call in that update.
        old->removed = true;
        dirty_ = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    entry->callback = std::move(cb);
    pendingUpdates_.push_back(std::move(entry));
    if (!updating_) compact();
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->removed = true;
        dirty_ = true;
        if (!updating_) compact();
    }
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (TargetTimers* entry = findTarget(target)) {
        for (auto& timer : entry->timers) timer->removed = true;
        // Forget the target now: a dying node's address may be reused by a new node
        // before compact() runs, and it must get a fresh entry, not this one's state.
        targetIndex_.erase(target);
        dirty_ = true;
    }
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->removed = true;
        dirty_ = true;
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAll()
{
    // Clears timers and per-frame entries only; queued main-thread functions stay and are dropped
    // by discardMainThreadFunctions().
    for (auto& entry : targets_) {
        for (auto& timer : entry->timers) timer->removed = true;
    }
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) entry->removed = true;
    }
    dirty_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(void* target)
{
    // Takes effect at once, even in the middle of an update. A target with nothing scheduled has
    // no entry, so pausing it is not remembered.
    if (TargetTimers* entry = findTarget(target)) entry->paused = true;
    if (UpdateEntry* entry = findUpdate(target)) entry->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    if (TargetTimers* entry = findTarget(target)) entry->paused = false;
    if (UpdateEntry* entry = findUpdate(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const
{
    // The timers' state answers first; the per-frame entry counts only when the target has no
    // timer entry.
    if (TargetTimers* entry = findTarget(target)) return entry->paused;
    if (UpdateEntry* entry = findUpdate(target)) return entry->paused;
    return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn)
{
    if (!fn) return;
    std::lock_guard<std::mutex> lock(functionsMutex_);
    functions_.push_back(std::move(fn));
}

void Scheduler::discardMainThreadFunctions()
{
    // Declared outside the locked block so the functions are destroyed after the mutex is
    // released; a destructor that queues another function would otherwise block on it.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(functionsMutex_);
        dropped.swap(functions_);
    }
}

void Scheduler::update(float dt)
{
    updating_ = true;
    ++updateSerial_;
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    // Must follow the clearing of updating_ and come before the queued functions, which then see
    // merged lists and may change them directly.
    compact();
    runMainThreadFunctions();
}

void Scheduler::runUpdates(float dt)
{
    // Index loop: entries are never erased while updating_, and additions go to
    // pendingUpdates_, so the vector does not change under us.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i].get();
        // Tested just before the call, so an entry removed or paused by an earlier callback in
        // this pass is skipped.
        if (!entry->removed && !entry->paused) entry->callback(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    // Counts are taken up front because callbacks may append. Nothing is erased until compact(),
    // so these indexes stay valid.
    const size_t targetCount = targets_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TargetTimers* entry = targets_[i].get();
        const size_t timerCount = entry->timers.size();
        for (size_t j = 0; j < timerCount && !entry->paused; ++j) {
            Timer* t = entry->timers[j].get();
            if (t->removed || t->addedInUpdate == updateSerial_) continue;
            t->elapsed += dt;
            if (t->useDelay) {
                if (t->elapsed < t->delay) continue;
                // Time beyond the delay counts towards the first interval. With delay 1, interval
                // 0.5 and a step of 1.6, the timer fires for the delay, fires again from the 0.6
                // left and keeps 0.1.
                t->elapsed -= t->delay;
                t->useDelay = false;
                if (!fireTimer(t->callback, t->removed, t->timesExecuted, t->repeat, float(t->delay))) {
                    dirty_ = true;
                    continue;
                }
                if (t->interval <= 0.0) continue;  // an every-frame timer fires again next frame
            }
            if (t->interval <= 0.0) {
                // Passes the whole time since the last firing, including any remainder left by the
                // delay.
                const float since = float(t->elapsed);
                t->elapsed = 0.0;
                if (!fireTimer(t->callback, t->removed, t->timesExecuted, t->repeat, since)) dirty_ = true;
                continue;
            }
            // A long step catches up: with interval 0.5 and 1.75 elapsed it fires three times and
            // keeps 0.25. Both flags are tested each round, as a callback may remove its timer or
            // pause its target.
            while (!t->removed && !entry->paused && t->elapsed >= t->interval) {
                t->elapsed -= t->interval;
                if (!fireTimer(t->callback, t->removed, t->timesExecuted, t->repeat, float(t->interval))) {
                    dirty_ = true;
                }
            }
        }
    }
}

void Scheduler::runMainThreadFunctions()
{
    {
        std::lock_guard<std::mutex> lock(functionsMutex_);
        if (functions_.empty()) return;
        // The functions run outside the lock, so one may queue another without deadlock; that one
        // lands in functions_ and waits for the next update.
        runningFunctions_.swap(functions_);
    }
    for (auto& fn : runningFunctions_) fn();
    runningFunctions_.clear();
}

void Scheduler::compact()
{
    if (dirty_) {
        dirty_ = false;
        auto isRemoved = [](const auto& p) { return p->removed; };
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isRemoved), updates_.end());
        pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), isRemoved),
                              pendingUpdates_.end());
        for (auto& entry : targets_) {
            entry->timers.erase(std::remove_if(entry->timers.begin(), entry->timers.end(), isRemoved),
                                entry->timers.end());
        }
        // Drops targets without timers, along with their paused state. The index may already point
        // to a newer entry for the same address, so it is erased only when it still refers to this
        // one.
        auto empty = [this](const std::unique_ptr<TargetTimers>& entry) {
            if (!entry->timers.empty()) return false;
            auto it = targetIndex_.find(entry->target);
            if (it != targetIndex_.end() && it->second == entry.get()) targetIndex_.erase(it);
            return true;
        };
        targets_.erase(std::remove_if(targets_.begin(), targets_.end(), empty), targets_.end());
    }
    // Stable by priority: an entry goes after every entry of the same priority.
    for (auto& entry : pendingUpdates_) {
        // With priorities -1, 0 and 5 in the list, a new 0 goes between the old 0 and the 5.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                   [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        updates_.insert(at, std::move(entry));
    }
    // The moved-from pointers are null and findUpdate() would dereference them, so they must not
    // stay.
    pendingUpdates_.clear();
}

}  // namespace engine
