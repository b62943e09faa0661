// Scheduler: the engine's timers. Keyed callbacks per target (interval, repeat, delay),
// per-frame updates ordered by priority, pause and resume per target, and a thread-safe
// queue of functions that run on the main thread.
//
// update(dt) runs, in order: per-frame updates (lowest priority first; the director's
// action manager sits at the lowest), keyed timers, then queued main-thread functions.
// Targets are opaque keys and are not retained: whoever schedules for a target must
// unschedule before the target dies (Node does it in cleanup and in its destructor).
// Scheduling and unscheduling from inside any callback is safe; timers and updates added
// during an update first run in the next one, whichever target they belong to. Main
// thread only, except performFunctionInMainThread.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    // Priority the director gives its action manager, so actions run before any update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `cb` every `interval` seconds (0: every frame) after a first wait of `delay`;
    // it fires repeat + 1 times, or forever with REPEAT_FOREVER. The argument is the time
    // since the previous call. Scheduling a live key again updates its interval, repeat
    // and delay and restarts its count.
    void schedule(Callback cb, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    // Every `interval` seconds, forever.
    void schedule(Callback cb, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // One per-frame update per target; the argument is the frame's delta time.
    // Lower priorities run first; equal priorities run in scheduling order.
    void scheduleUpdate(void* target, int priority, bool paused, Callback cb);
    void unscheduleUpdate(void* target);
    // Removes the target's timers and its update.
    void unscheduleAllForTarget(void* target);
    // Removes everything, including the director's own update (Director::reset re-adds it).
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Thread-safe: `fn` runs on the main thread at the end of the next update().
    void performFunctionInMainThread(std::function<void()> fn);
    // Drops queued functions that have not run (Director::reset).
    void discardMainThreadFunctions();

    void update(float dt);

private:
    struct Timer;
    struct TargetTimers;
    struct UpdateEntry;

    TargetTimers* findTarget(void* target) const;
    Timer* findTimer(TargetTimers* entry, const std::string& key) const;
    UpdateEntry* findUpdate(void* target) const;
    void runUpdates(float dt);
    void runTimers(float dt);
    void runMainThreadFunctions();
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;        // sorted by priority
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_; // added during update()
    std::vector<std::unique_ptr<TargetTimers>> targets_;       // in order of first schedule
    std::unordered_map<void*, TargetTimers*> targetIndex_;
    bool updating_ = false;
    std::uint64_t updateSerial_ = 0;  // counts update() calls
    bool dirty_ = false;  // something was marked removed during update()

    std::mutex functionsMutex_;
    std::vector<std::function<void()>> functions_;
    std::vector<std::function<void()>> runningFunctions_;
};

}  // namespace engine
