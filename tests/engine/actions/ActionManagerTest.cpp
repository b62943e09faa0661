#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;

// A test-local interval action: records every t it is given and every stop, and can run
// a hook on each update.
class Recorder : public engine::ActionInterval {
public:
    struct Log {
        std::vector<float> ts;
        int stops = 0;
    };

    static Recorder* create(float seconds, Log* log, std::function<void()> onUpdate = {})
    {
        return engine::finishCreate(new (std::nothrow) Recorder(), [&](Recorder* r) {
            r->log_ = log;
            r->onUpdate_ = std::move(onUpdate);
            return r->initWithDuration(seconds);
        });
    }
    Recorder* clone() const override { return create(duration_, log_, onUpdate_); }
    void update(float t) override
    {
        log_->ts.push_back(t);
        if (onUpdate_) onUpdate_();
    }
    void stop() override
    {
        ++log_->stops;
        ActionInterval::stop();
    }

private:
    Log* log_ = nullptr;
    std::function<void()> onUpdate_;
};

// Holds the only reference to a node and lets it go when the action itself is freed.
class Keeper : public engine::ActionInterval {
public:
    static Keeper* create(Node* kept)
    {
        return engine::finishCreate(new (std::nothrow) Keeper(), [&](Keeper* k) {
            k->kept_ = kept;
            kept->retain();
            return k->initWithDuration(10.0f);
        });
    }
    Keeper* clone() const override { return create(kept_); }
    ~Keeper() override { kept_->release(); }

private:
    Node* kept_ = nullptr;
};

class ActionManagerTest : public testing_support::EngineFixture {
protected:
    // Logs outlive the test body: actions still running are stopped at tear-down.
    Recorder::Log& newLog() { return logs_.emplace_back(); }
    std::deque<Recorder::Log> logs_;

    Node* runningNode()
    {
        engine::Scene* scene = engine().director()->getRunningScene();
        if (!scene) scene = engine().runScene();
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(ActionManagerTest, IntervalActionEndsWithExactlyOneUpdateAtOne)
{
    Node* n = runningNode();
    Recorder::Log& log = newLog();
    n->runAction(Recorder::create(0.5f, &log));
    engine().advance(0.25f);
    ASSERT_EQ(log.ts.size(), 15u);
    EXPECT_NEAR(log.ts.back(), 0.5f, 1e-4f);
    engine().advance(1.0f);
    ASSERT_EQ(log.ts.size(), 30u);
    EXPECT_EQ(log.ts.back(), 1.0f);
    for (size_t i = 1; i < log.ts.size(); ++i) EXPECT_GT(log.ts[i], log.ts[i - 1]);
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ClampsOvershootAndZeroDuration)
{
    Node* n = runningNode();
    Recorder::Log& longStep = newLog();
    Recorder::Log& instant = newLog();
    n->runAction(Recorder::create(0.01f, &longStep));
    n->runAction(Recorder::create(0.0f, &instant));
    engine().step();  // 1/60 s > 0.01 s
    EXPECT_EQ(longStep.ts, std::vector<float>{1.0f});
    EXPECT_EQ(instant.ts, std::vector<float>{1.0f});
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StoppingByTagOrCleanupStopsTheAction)
{
    Node* n = runningNode();
    Recorder::Log& a = newLog();
    Recorder::Log& b = newLog();
    Recorder* tagged = Recorder::create(10.0f, &a);
    tagged->setTag(7);
    n->runAction(tagged);
    n->runAction(Recorder::create(10.0f, &b));
    EXPECT_EQ(n->getActionByTag(7), tagged);
    engine().step();
    n->stopActionByTag(7);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->retain();
    n->removeFromParentAndCleanup(true);
    EXPECT_EQ(b.stops, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

TEST_F(ActionManagerTest, PausedTargetHoldsItsActions)
{
    Node* n = runningNode();
    Recorder::Log& log = newLog();
    n->runAction(Recorder::create(1.0f, &log));
    engine().advance(0.5f);
    n->pause();
    engine().advance(1.0f);
    EXPECT_EQ(log.ts.size(), 30u);
    n->resume();
    engine().advance(0.5f);
    EXPECT_EQ(log.ts.back(), 1.0f);
    // An action run on a node outside the running scene waits for it to enter.
    Node* outside = Node::create();
    outside->retain();
    Recorder::Log& waiting = newLog();
    outside->runAction(Recorder::create(1.0f, &waiting));
    engine().step(3);
    EXPECT_TRUE(waiting.ts.empty());
    engine().director()->getRunningScene()->addChild(outside);
    engine().step(3);
    EXPECT_EQ(waiting.ts.size(), 3u);
    outside->release();
}

TEST_F(ActionManagerTest, ActionsMayAddAndRemoveActionsWhileStepping)
{
    Node* n = runningNode();
    Node* other = runningNode();
    Recorder::Log& first = newLog();
    Recorder::Log& added = newLog();
    Recorder::Log& victim = newLog();
    Recorder::Log& otherLog = newLog();
    Recorder* victimAction = Recorder::create(10.0f, &victim);
    bool done = false;
    n->runAction(Recorder::create(10.0f, &first, [&] {
        if (done) return;
        done = true;
        n->runAction(Recorder::create(1.0f, &added));  // first step next frame
        n->stopAction(victimAction);                    // not yet stepped this frame
        other->stopAllActions();
    }));
    n->runAction(victimAction);
    other->runAction(Recorder::create(10.0f, &otherLog));
    engine().step();
    EXPECT_EQ(first.ts.size(), 1u);
    EXPECT_TRUE(added.ts.empty());
    EXPECT_TRUE(victim.ts.empty());
    EXPECT_EQ(victim.stops, 1);
    EXPECT_TRUE(otherLog.ts.empty());
    engine().step();
    EXPECT_EQ(added.ts.size(), 1u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, ActionMayFreeItsOwnNode)
{
    Node* n = runningNode();
    Recorder::Log& log = newLog();
    Recorder::Log& sibling = newLog();
    // The scene's reference is the node's last one once the frame's pool has drained.
    engine().step();
    n->runAction(Recorder::create(1.0f, &log, [&] { n->removeFromParent(); }));
    n->runAction(Recorder::create(1.0f, &sibling));
    engine().step(2);
    EXPECT_EQ(log.ts.size(), 1u);
    EXPECT_EQ(log.stops, 1);
    EXPECT_TRUE(sibling.ts.empty());  // stopped by the cleanup before its step
    EXPECT_EQ(sibling.stops, 1);
}

TEST_F(ActionManagerTest, ActionAddedToALaterTargetDuringTheUpdateStepsNextFrame)
{
    Node* earlier = runningNode();
    Node* later = runningNode();
    Recorder::Log& laterOwn = newLog();
    Recorder::Log& added = newLog();
    Recorder::Log& adder = newLog();
    earlier->runAction(Recorder::create(10.0f, &adder, [&] {
        if (adder.ts.size() == 1) later->runAction(Recorder::create(1.0f, &added));
    }));
    later->runAction(Recorder::create(10.0f, &laterOwn));  // later is behind earlier in the list
    engine().step();
    EXPECT_EQ(laterOwn.ts.size(), 1u);
    EXPECT_TRUE(added.ts.empty());
    engine().step();
    ASSERT_EQ(added.ts.size(), 1u);
    EXPECT_NEAR(added.ts[0], 1.0f / 60.0f, 1e-4f);
}

TEST_F(ActionManagerTest, ActionRemovedDuringItsOwnStepStaysValidUntilTheFrameEnds)
{
    Node* n = runningNode();
    Recorder::Log& log = newLog();
    Recorder* self = nullptr;
    self = Recorder::create(10.0f, &log, [&] { n->stopAction(self); });
    n->runAction(self);
    engine().step();  // the pool's reference is gone: the manager's is the last one
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    engine().step();
    EXPECT_EQ(log.ts.size(), 1u);
}

TEST_F(ActionManagerTest, TargetsStepInTheOrderOfTheirFirstActionAndAnEmptiedOneRejoinsAtTheEnd)
{
    // With a few removed targets the holes stay until the next update; with many they are
    // swept at once. The order is the same either way.
    for (int removedOthers : {0, 40}) {
        SCOPED_TRACE(removedOthers);
        for (int i = 0; i < removedOthers; ++i) {
            Node* other = runningNode();
            other->runAction(Recorder::create(10.0f, &newLog()));
            other->stopAllActions();
        }
        Node* a = runningNode();
        Node* b = runningNode();
        std::vector<char> order;
        a->runAction(Recorder::create(10.0f, &newLog(), [&] { order.push_back('a'); }));
        b->runAction(Recorder::create(10.0f, &newLog(), [&] { order.push_back('b'); }));
        engine().step();
        EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
        a->stopAllActions();
        a->runAction(Recorder::create(10.0f, &newLog(), [&] { order.push_back('a'); }));
        order.clear();
        engine().step();
        EXPECT_EQ(order, (std::vector<char>{'b', 'a'}));
        a->stopAllActions();
        b->stopAllActions();
    }
}

TEST_F(ActionManagerTest, ReleasingARemovedActionMayFreeANodeThatHasActionsOfItsOwn)
{
    Node* n = runningNode();
    Recorder::Log& keptLog = newLog();
    Node* kept = Node::create();  // not in the scene: its action waits, paused
    kept->runAction(Recorder::create(10.0f, &keptLog));
    n->runAction(Keeper::create(kept));
    engine().step();  // the pool lets go: the keeper holds the kept node's last reference
    ASSERT_EQ(kept->getReferenceCount(), 1u);
    ASSERT_EQ(kept->getNumberOfRunningActions(), 1u);

    n->stopAllActions();  // frees the keeper, then the kept node, whose actions go with it
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(keptLog.stops, 0);  // a dying node's actions are dropped, not stopped
    n->runAction(Recorder::create(1.0f, &newLog()));
    engine().step();
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(keptLog.ts.empty());
}

}  // namespace
