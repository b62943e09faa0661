/*
 * Drives the director through scene changes, a stopped animation and a reset, and checks which
 * lifecycle calls the scenes receive and in which order. Probe scenes write their calls into one
 * journal owned by the fixture. A test requests a change, steps the engine so that the change is
 * applied, then takes the journal, so each comparison covers just the calls since the previous
 * take. Live-instance counts, compared with a baseline, show when scenes are freed.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "Probes.h"
#include "support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Scene;
using probes::Journal;
using probes::ProbeScene;

class DirectorTest : public testing_support::EngineFixture {
protected:
    Director* director() { return engine().director(); }
    ProbeScene* make(const std::string& name) { return ProbeScene::make(&journal_, name); }
    // The journal since the last call.
    Journal take()
    {
        // Swapping empties journal_ without moving the object, so the pointer given to the probes
        // by make() stays valid for later entries.
        Journal out;
        out.swap(journal_);
        return out;
    }

    Journal journal_;
};

TEST_F(DirectorTest, PushPopReplaceKeepTheStackAndOrderEnterAndExit)
{
    // The counter is shared by all probe scenes, so the tests compare differences from a starting
    // value and not absolute counts.
    const int aliveBefore = ProbeScene::alive;
    director()->runWithScene(make("A"));
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "changes wait for the next frame";
    engine().step();
    EXPECT_EQ(take(), (Journal{"A.enter", "A.enterDone"}));

    director()->pushScene(make("B"));
    engine().step();
    // A leaves without a cleanup entry because it stays on the stack under B and will enter again
    // after the pop.
    EXPECT_EQ(take(), (Journal{"A.exitStart", "A.exit", "B.enter", "B.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");

    director()->popScene();
    engine().step();
    // The outgoing scene is exited and cleaned up completely before the one below it enters.
    EXPECT_EQ(take(), (Journal{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(ProbeScene::alive - aliveBefore, 1) << "the popped scene is freed";

    director()->replaceScene(make("C"));
    engine().step();
    EXPECT_EQ(take(), (Journal{"A.exitStart", "A.exit", "A.cleanup", "C.enter", "C.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(director()->getSceneStackTop()->getName(), "C");

    // Popping the last scene ends the director at the next frame.
    director()->popScene();
    // Popping only queues the end; the running scene still gets its exit and cleanup calls during
    // the next step.
    EXPECT_FALSE(director()->hasEnded());
    engine().step();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(take(), (Journal{"C.exitStart", "C.exit", "C.cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(ProbeScene::alive, aliveBefore);
}

TEST_F(DirectorTest, StackOperationsForASceneManager)
{
    director()->runWithScene(make("A"));
    director()->pushScene(make("B"));
    engine().step();
    // The entries from setting up the two scenes are of no interest here and would otherwise show
    // up in the next comparison.
    take();
    ASSERT_EQ(director()->getSceneStackSize(), 2u);

    // Drop the top entry: B runs on until the next change.
    director()->popSceneWithoutReplacing();
    // The stack shrinks at once, with no frame in between, while the running scene is left alone.
    // From here on the stack top (A) and the running scene (B) differ.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    engine().step();
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
    EXPECT_TRUE(take().empty());

    // Replace the top entry (A) by C with the cleanup flag: B leaves cleaned, C runs.
    director()->setCleanupFlag(true);
    director()->replaceTopEntry(make("C"));
    engine().step();
    EXPECT_EQ(take(), (Journal{"B.exitStart", "B.exit", "B.cleanup", "C.enter", "C.enterDone"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(director()->getSceneStackTop()->getName(), "C");

    // Without the flag the outgoing scene keeps its timers.
    int ticks = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
    director()->setCleanupFlag(false);
    Scene* kept = director()->getRunningScene();
    // Holds C past its replacement so that its timer can still be queried afterwards; the release
    // at the end balances it.
    kept->retain();
    director()->replaceTopEntry(make("D"));
    engine().step();
    EXPECT_EQ(take(), (Journal{"C.exitStart", "C.exit", "D.enter", "D.enterDone"}));
    EXPECT_TRUE(kept->isScheduled("tick"));
    kept->release();
}

TEST_F(DirectorTest, RunWithSceneTwiceIsRefused)
{
    director()->runWithScene(make("A"));
    // No frame has run yet, so getRunningScene() is still null here. A check of the running scene
    // alone would not refuse this second call.
    director()->runWithScene(make("B"));
    engine().step();
    EXPECT_EQ(director()->getRunningScene()->getName(), "A");
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_TRUE(engine().logContains("already running"));
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingButDrainsThePool)
{
    Scene* scene = engine().runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    const int aliveBefore = ProbeScene::alive;
    // Nothing adopts this scene, so the autorelease pool holds its last reference. The count
    // returns to the baseline only if the pool is drained while the animation is stopped.
    make("temp");
    engine().step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(ProbeScene::alive, aliveBefore);

    // After a restart the first delta is zero: time spent stopped does not count.
    float firstDelta = -1.0f;
    scene->schedule([&](float dt) { if (firstDelta < 0) firstDelta = dt; }, "delta");
    director()->startAnimation();
    // The five seconds passed in stand for the time spent stopped; the expected delta is still
    // zero.
    director()->mainLoop(5.0f);
    EXPECT_EQ(firstDelta, 0.0f);
    EXPECT_EQ(director()->getDeltaTime(), 0.0f);
    engine().step();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), testing_support::EngineHarness::kFrame);
}

TEST_F(DirectorTest, ResetTearsDownScenesTimersAndRunsPurgeHooks)
{
    const int aliveBefore = ProbeScene::alive;
    director()->runWithScene(make("A"));
    engine().step();
    int purged = 0;
    const int hook = director()->addPurgeHook([&] { ++purged; });
    int ticks = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
    // Clears the enter calls so that the next comparison holds only what reset() causes.
    take();

    director()->reset();
    EXPECT_EQ(take(), (Journal{"A.exitStart", "A.exit", "A.cleanup"}));
    EXPECT_EQ(ProbeScene::alive, aliveBefore);
    EXPECT_EQ(purged, 1);
    EXPECT_EQ(director()->getSceneStackSize(), 0u);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    // Running a frame by hand after the reset shows that the old scene's timer no longer fires.
    director()->mainLoop(1.0f);
    EXPECT_EQ(ticks, 0);
    director()->removePurgeHook(hook);
    // With the hook removed, a second reset must leave the count at 1.
    director()->reset();
    EXPECT_EQ(purged, 1);
}

TEST_F(DirectorTest, SceneCoversTheVisibleSize)
{
    // The default harness frame: 800x480 with an 800x480 fixed-width design.
    Scene* scene = Scene::create();
    // The scene is never run: it already has the visible size when create() returns.
    EXPECT_EQ(scene->getContentSize(), engine::Size(800, 480));
    EXPECT_EQ(director()->getWinSize(), engine::Size(800, 480));
}

}  // namespace
