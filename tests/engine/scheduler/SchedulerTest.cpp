/*
 * Checks when scheduled callbacks run, by driving the engine frame by frame and counting or
 * logging calls. Timers and per-frame updates belong to nodes under one running scene, and time
 * moves when a test calls advance() or step(), so expected results are exact frame numbers at 1/60
 * s. The threading tests instead post functions from worker threads and drain them by updating on
 * the main thread. The callbacks capture test locals by reference, so no frame may run them once
 * those locals are gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Scheduler;

class SchedulerTest : public testing_support::EngineFixture {
protected:
    // A new node in the running scene (one scene for the whole test).
    Node* runningNode()
    {
        // Reusing the running scene makes nodes from repeated calls siblings, so a single step()
        // drives them together.
        engine::Scene* scene = engine().director()->getRunningScene();
        if (!scene) scene = engine().runScene();
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(SchedulerTest, KeyedOneSecondTimerFiresOnceASecondUntilUnscheduled)
{
    Node* n = runningNode();
    int fired = 0;
    float lastArg = 0.0f;
    n->schedule([&](float dt) { ++fired; lastArg = dt; }, 1.0f, "timeLeft");

    engine().advance(0.5f);
    EXPECT_EQ(fired, 0);
    engine().advance(0.5f);
    EXPECT_EQ(fired, 1);
    // The argument covers the whole second, spread over two advance() calls, and not just the last
    // frame's step.
    EXPECT_FLOAT_EQ(lastArg, 1.0f);
    engine().advance(3.0f);
    EXPECT_EQ(fired, 4);

    n->unschedule("timeLeft");
    EXPECT_FALSE(n->isScheduled("timeLeft"));
    engine().advance(2.0f);
    EXPECT_EQ(fired, 4);
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay)
{
    struct Case {
        const char* what;
        float interval;
        // Counts the calls after the first one, so 2 gives three calls and 0 gives one.
        unsigned repeat;
        // Replaces the interval before the first call: with delay 0.25 and interval 0.5 the calls
        // come at frame 15 and at frame 15 + 30 = 45.
        float delay;
        float runFor;
        std::vector<int> firesAtFrames;  // 1-based frame numbers at 60 fps
    } cases[] = {
        {"every frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 5 / 60.0f, {1, 2, 3, 4, 5}},
        {"repeat 2 = three calls", 0.25f, 2, 0.0f, 2.0f, {15, 30, 45}},
        {"delay then interval", 0.5f, 1, 0.25f, 2.0f, {15, 45}},
        {"once after delay", 0.0f, 0, 0.5f, 2.0f, {30}},
        {"once, no delay", 0.0f, 0, 0.0f, 1.0f, {1}},
    };
    for (const Case& c : cases) {
        Node* n = runningNode();
        std::vector<int> frames;
        int frame = 0;
        // Both frames and frame are captured by reference, so the callback records the number the
        // loop below has set for the current step.
        n->schedule([&](float) { frames.push_back(frame); }, c.interval, c.repeat, c.delay, "k");
        // Adding 0.5 rounds to the nearest frame; without it, a product just under 5 would be cut
        // to 4 and the last expected call would be missed.
        const int total = int(c.runFor * 60.0f + 0.5f);
        for (frame = 1; frame <= total; ++frame) engine().step();
        EXPECT_EQ(frames, c.firesAtFrames) << c.what;
        // A finite timer gives up its key after its last call, while the endless one still holds
        // it.
        EXPECT_EQ(n->isScheduled("k"), c.repeat == Scheduler::REPEAT_FOREVER) << c.what;
        // The endless timer is still scheduled here and refers to this pass's locals, so its node
        // has to leave the scene before the next case steps the engine.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceAndRescheduleFromInsideCallbacks)
{
    Node* n = runningNode();
    std::vector<std::string> calls;
    n->scheduleOnce(
        [&](float) {
            calls.push_back("once");
            // Rescheduling the key that is running replaces it; it must not fire this frame.
            n->scheduleOnce([&](float) { calls.push_back("again"); }, 0.0f, "k");
        },
        0.1f, "k");
    n->schedule(
        [&](float) {
            calls.push_back("self");
            // A timer may drop its own key while it is running; the size check at the end shows
            // that it ran just once.
            n->unschedule("self");
        },
        "self");
    // Six frames: "self" has no interval and runs in the first, "once" is due in the sixth. The
    // replacement has zero delay but still waits for the next step().
    engine().advance(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "once"}));
    engine().step();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "once", "again"}));
    engine().advance(1.0f);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(n->isScheduled("k"));
}

// Per-frame updates run by priority, lowest first, scheduling order within a priority.
class Updater : public Node {
public:
    static Updater* create(std::vector<std::string>* log, const std::string& name)
    {
        // The log and name are set before init(), and init()'s result is handed on to
        // finishCreate.
        return engine::finishCreate(new (std::nothrow) Updater(), [&](Updater* u) {
            u->log_ = log;
            u->setName(name);
            return u->init();
        });
    }
    void update(float) override { log_->push_back(getName()); }

private:
    // Borrowed, not owned. update() uses it without a null check, so the vector must outlive the
    // last frame that updates this node.
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriority)
{
    engine::Scene* scene = engine().runScene();
    std::vector<std::string> order;
    struct Entry {
        const char* name;
        int priority;
    } entries[] = {{"zeroA", 0}, {"late", 10}, {"early", -10}, {"zeroB", 0}, {"earliest", -100}};
    // The entries are scheduled in an order that matches neither the expected one nor its reverse,
    // and zeroA and zeroB share a priority to test the tie.
    for (const Entry& e : entries) {
        Updater* u = Updater::create(&order, e.name);
        scene->addChild(u);
        u->scheduleUpdateWithPriority(e.priority);
    }
    engine().step();
    EXPECT_EQ(order, (std::vector<std::string>{"earliest", "early", "zeroA", "zeroB", "late"}));

    order.clear();
    scene->getChildByName("early")->unscheduleUpdate();
    engine().step();
    EXPECT_EQ(order, (std::vector<std::string>{"earliest", "zeroA", "zeroB", "late"}));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimersAndResumesWhereItWas)
{
    Node* n = runningNode();
    Node* other = runningNode();
    int fired = 0, otherFired = 0;
    n->schedule([&](float) { ++fired; }, 1.0f, "t");
    other->schedule([&](float) { ++otherFired; }, 1.0f, "t");
    engine().advance(0.5f);
    n->pause();
    EXPECT_TRUE(engine().director()->getScheduler()->isTargetPaused(n));
    // The other node reaches 2.5 s in total and fires at 1 s and 2 s, so pausing one target leaves
    // the rest of the scheduler running.
    engine().advance(2.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(otherFired, 2);
    n->resume();
    engine().advance(0.5f);
    EXPECT_EQ(fired, 1);  // the half second before the pause counts
}

TEST_F(SchedulerTest, FunctionsFromAnotherThreadRunOnTheMainThreadInTheNextFrame)
{
    engine().runScene();
    Scheduler* scheduler = engine().director()->getScheduler();
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kCount = 100;
    // No lock is needed, as the posted functions are expected to run inside step() on this thread,
    // the same one that reads the size below.
    std::vector<int> ran;
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i) {
            scheduler->performFunctionInMainThread([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
        }
    });
    // Bounded polling of the main-thread queue while the worker produces.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a lost function into a failed count instead of an endless loop.
    while (int(ran.size()) < kCount && std::chrono::steady_clock::now() < deadline) {
        engine().step();
    }
    // Joined before the ASSERT, which returns from the test on failure: destroying a thread that
    // is still joinable would end the whole process.
    worker.join();
    ASSERT_EQ(int(ran.size()), kCount);
    EXPECT_TRUE(allOnMain);
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(ran[i], i);
}

// Several threads posting at once while the main thread updates: every function runs once,
// and each thread's functions in the order it posted them.
TEST_F(SchedulerTest, FunctionsPostedByFourThreadsAtOnceAllRunInTheirOrder)
{
    engine().runScene();
    Scheduler* scheduler = engine().director()->getScheduler();
    constexpr int kThreads = 4;
    constexpr int kEach = 20000;
    int ran = 0;
    // Holds the index expected next from each thread. It is plain data, like ran and inOrder,
    // because the posted functions alone change it, on the main thread.
    int next[kThreads] = {};
    bool inOrder = true;
    // Works as a starting gate: all the posters wait on the one shared future, so their posts
    // overlap instead of running thread after thread.
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::atomic<int> done{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            started.wait();
            for (int i = 0; i < kEach; ++i) {
                scheduler->performFunctionInMainThread([&, t, i] {
                    ++ran;
                    // Threads may interleave freely, but a skipped, repeated or swapped index
                    // clears the flag for good: after 0 and 1 from a thread, next is 2, and a 3
                    // fails.
                    inOrder = inOrder && next[t] == i;
                    next[t] = i + 1;
                });
            }
            ++done;
        });
    }
    go.set_value();
    // The main thread keeps updating while the posters post, as the game's frames would.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((done < kThreads || ran < kThreads * kEach) && std::chrono::steady_clock::now() < deadline) {
        scheduler->update(0.0f);
    }
    for (std::thread& poster : posters) poster.join();
    // If the deadline ended the loop early, this picks up what the posters queued after the last
    // update.
    scheduler->update(0.0f);
    EXPECT_EQ(ran, kThreads * kEach);
    EXPECT_TRUE(inOrder);
}

// Whatever adds a timer during a frame (an action, the timer of a target earlier in the
// list), the timer's time starts in the next frame.
TEST_F(SchedulerTest, TimersAddedDuringAFrameStartInTheNext)
{
    struct Case {
        const char* name;
        bool fromAction;  // else from a timer of an earlier target
    };
    for (const Case& c : {Case{"from an action", true}, Case{"from an earlier target's timer", false}}) {
        SCOPED_TRACE(c.name);
        Node* earlier = runningNode();
        Node* later = runningNode();
        // The idle timers put both nodes in the scheduler's list in this order, so later is
        // visited after earlier within a frame. At 10 s they stay silent throughout the test.
        for (Node* n : {earlier, later}) n->schedule([](float) {}, 10.0f, "keeps-an-entry");  // list order
        engine().step();
        int frame = 0;
        int firedAt = 0;
        auto add = [&] {
            later->scheduleOnce([&](float) { firedAt = frame; }, 1.0f, "once");
        };
        if (c.fromAction) {
            earlier->runAction(engine::CallFunc::create(add));
        } else {
            earlier->scheduleOnce([&](float) { add(); }, 0.0f, "adder");
        }
        // Zero means not fired yet, which is free to use because frames count from 1. The limit of
        // 70 leaves room past the expected 61; a timer that also counted the frame it was added in
        // would give 60.
        for (frame = 1; frame <= 70 && firedAt == 0; ++frame) engine().step();
        // Added in frame 1; sixty frames of 1/60 s after it.
        EXPECT_EQ(firedAt, 61);
        earlier->removeFromParent();
        later->removeFromParent();
    }
}

TEST_F(SchedulerTest, EveryFrameTimerAddedByAnEarlierTargetWaitsForTheNextFrame)
{
    Node* earlier = runningNode();
    Node* later = runningNode();
    for (Node* n : {earlier, later}) n->schedule([](float) {}, 10.0f, "keeps-an-entry");  // list order
    int calls = 0;
    // The inner timer has no interval, so if it were not held back it would run in the very step
    // that adds it, when the scheduler reaches later.
    earlier->scheduleOnce([&](float) { later->schedule([&](float) { ++calls; }, "every-frame"); }, 0.0f, "adder");
    engine().step();
    EXPECT_EQ(calls, 0);
    engine().step();
    EXPECT_EQ(calls, 1);
}

}  // namespace
