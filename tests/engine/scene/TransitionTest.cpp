/*
 * Checks how a transition hands over from the out scene to the in scene: lifecycle order, stack
 * contents, movement, drawing, input and lifetime. The scenes write their calls to a journal held
 * by the fixture; a test steps the engine, takes the entries gathered since the last take and
 * compares them as a whole, so a missing, extra or swapped call fails it. A change asked of the
 * director is carried out in a later step, so the journal is read after stepping. Two tests
 * install a drawer that writes clip requests to the same journal, which puts draws and clips in
 * one sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SceneDrawer.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionFadeTR.h"
#include "engine/scene/TransitionSlideIn.h"
#include "Probes.h"
#include "support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::Vec2;
using probes::Journal;
using probes::ProbeScene;

// Draws by visiting the scene, journaling clip requests between the probes' draws.
struct RecordingDrawer : engine::SceneDrawer {
    // Has to be set before the first frame is drawn, since the clip methods use it unchecked.
    Journal* journal = nullptr;
    void drawScene(Scene* scene) override { scene->visit(nullptr, engine::AffineTransform::IDENTITY, 0); }
    void pushClipRects(const std::vector<engine::Rect>& rects) override
    {
        journal->push_back("clip:" + std::to_string(rects.size()));
    }
    void popClip() override { journal->push_back("unclip"); }
};

class TransitionTest : public testing_support::EngineFixture {
protected:
    Director* director() { return engine().director(); }
    ProbeScene* make(const std::string& name) { return ProbeScene::make(&journal_, name); }
    // Lifecycle entries (with a '.') since the last call; draws are dropped.
    Journal take()
    {
        // Scene names and clip entries contain no '.', so the dot alone picks out the lifecycle
        // calls. The whole journal is cleared afterwards, draws included.
        Journal out = probes::filter(journal_, ".");
        journal_.clear();
        return out;
    }
    // A listener over the whole scene journaling "<name>.touch" / "<name>.cancelled".
    void listenOn(Scene* scene, const std::string& name)
    {
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            touches_.push_back(name + ".touch");
            // Claims the touch, so that this listener is also told when the touch is cancelled.
            return true;
        };
        l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) { touches_.push_back(name + ".cancelled"); };
        // The scene has to cover the 800 x 480 window for a touch at (100, 100) to fall on it.
        scene->setContentSize(engine::Size(800, 480));
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    }
    ProbeScene* runA()
    {
        ProbeScene* a = make("A");
        director()->runWithScene(a);
        engine().step();
        // Drops A's own entering, so a test's first take() starts with the change it makes itself.
        take();
        return a;
    }

    Journal journal_;
    // Kept apart from journal_ because these entries contain a '.' too and take() would return
    // them among the lifecycle calls.
    Journal touches_;
};

TEST_F(TransitionTest, PushThroughATransitionEntersAndExitsInOrderAndKeepsTheStack)
{
    ProbeScene* a = runA();
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    ProbeScene* b = make("B");
    director()->pushScene(engine::TransitionFade::create(0.5f, b));
    engine().step();
    // A has only started to leave: both scenes take part until the transition ends, so A.exit and
    // B.enterDone come later.
    EXPECT_EQ(take(), (Journal{"A.exitStart", "B.enter"}));
    // The two entries are A and the transition that wraps B; at the end B takes the wrapper's
    // place and the count stays 2.
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);

    engine().advance(0.5f);
    EXPECT_EQ(take(), (Journal{"A.exit", "B.enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_TRUE(a->isScheduled("tick")) << "a pushed-over scene is not cleaned up";
    // Sampled after the transition, because A may still tick while it runs; the next five frames
    // must add nothing.
    const int ticksWhenCovered = aTicks;
    engine().step(5);
    EXPECT_EQ(aTicks, ticksWhenCovered) << "and it is paused";

    director()->popScene();
    engine().step();
    // Popping has no transition, so the whole exchange falls into one step. B is cleaned up
    // because it leaves the stack, and A enters a second time.
    EXPECT_EQ(take(), (Journal{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}));
}

TEST_F(TransitionTest, ReplaceThroughASlideCleansUpAndFreesTheOutScene)
{
    // The counter is static and shared by the scenes of other tests, so the test compares
    // differences.
    const int aliveBefore = ProbeScene::alive;
    ProbeScene* a = runA();
    ProbeScene* b = make("B");
    director()->replaceScene(engine::TransitionSlideInL::create(0.25f, b));
    engine().step();
    EXPECT_EQ(take(), (Journal{"A.exitStart", "B.enter"}));

    // Halfway: the in scene comes from the left, the out scene leaves to the right.
    engine().advance(0.125f);
    EXPECT_LT(b->getPositionX(), 0.0f);
    EXPECT_GT(b->getPositionX(), -800.0f);
    EXPECT_GT(a->getPositionX(), 0.0f);
    // The scenes move as one strip a window width apart; with B at -400, for example, A would be
    // at 400.
    EXPECT_NEAR(a->getPositionX() - b->getPositionX(), 800.0f, 0.01f);

    // Together with the first half this makes 0.375 s, past the 0.25 s duration, so the end does
    // not hang on a rounded last frame.
    engine().advance(0.25f);
    // A is cleaned up last, after B has been told that the transition is over.
    EXPECT_EQ(take(), (Journal{"A.exit", "B.enterDone", "A.cleanup"}));
    EXPECT_EQ(b->getPosition(), Vec2::ZERO);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(ProbeScene::alive - aliveBefore, 1) << "the out scene is freed with the transition";
}

TEST_F(TransitionTest, SlideInFromTheRightMovesTheOtherWay)
{
    ProbeScene* a = runA();
    ProbeScene* b = make("B");
    director()->replaceScene(engine::TransitionSlideInR::create(0.25f, b));
    engine().advance(0.1f);
    EXPECT_GT(b->getPositionX(), 0.0f);
    EXPECT_LT(a->getPositionX(), 0.0f);
}

TEST_F(TransitionTest, BackThroughATransitionWithTheStackOperations)
{
    const int aliveBefore = ProbeScene::alive;
    ProbeScene* a = runA();
    director()->pushScene(make("B"));
    engine().step();
    take();

    // What a scene manager's back does: drop the top entry, then wrap the one below.
    director()->popSceneWithoutReplacing();
    director()->setCleanupFlag(true);
    // The three calls come before the next step, so B is still the running scene and becomes the
    // out scene. That is also why A, already on the stack, can be the in scene.
    director()->replaceTopEntry(engine::TransitionSlideInR::create(0.25f, a));
    engine().step();
    EXPECT_EQ(take(), (Journal{"B.exitStart", "A.enter"}));
    engine().advance(0.25f);
    // B.cleanup appears because the cleanup flag was set by hand.
    EXPECT_EQ(take(), (Journal{"B.exit", "A.enterDone", "B.cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(ProbeScene::alive - aliveBefore, 1);
}

TEST_F(TransitionTest, TouchesAndKeysAreOffWhileATransitionRuns)
{
    ProbeScene* a = runA();
    listenOn(a, "A");
    // A finger down on A when the transition starts is cancelled.
    engine().touchBegin(1, Vec2(100, 100));
    // The touch has to reach A before the change, or there would be nothing to cancel.
    engine().step();
    ProbeScene* b = make("B");
    listenOn(b, "B");
    director()->replaceScene(engine::TransitionFade::create(0.5f, b));
    engine().step();
    EXPECT_EQ(touches_, (Journal{"A.touch", "A.cancelled"}));

    // Keys are off too: a back press mid-transition must not start another scene change.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode, engine::Event*) { touches_.push_back("B.key"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, b);

    touches_.clear();
    // Lifting the cancelled finger must not reach a listener, and neither must the new taps at the
    // start and in the middle of the fade.
    engine().touchEnd(1, Vec2(100, 100));
    engine().tapAt(Vec2(100, 100));
    engine().advance(0.25f);
    engine().tapAt(Vec2(100, 100));
    engine().releaseKey(engine::KeyCode::Back);
    EXPECT_TRUE(touches_.empty());

    engine().advance(0.5f);
    engine().tapAt(Vec2(100, 100));
    engine().releaseKey(engine::KeyCode::Back);
    // After 0.75 s the 0.5 s fade is over and input is back. One tap and one key give one entry
    // each, and A no longer hears the tap.
    EXPECT_EQ(touches_, (Journal{"B.touch", "B.key"}));
}

TEST_F(TransitionTest, FadeCoversTheOutSceneThenUncoversTheInScene)
{
    RecordingDrawer drawer;
    drawer.journal = &journal_;
    runA();
    director()->setSceneDrawer(&drawer);
    ProbeScene* b = make("B");
    auto* fade = engine::TransitionFade::create(1.0f, b);
    director()->replaceScene(fade);
    std::vector<int> opacity;
    std::vector<Journal> drawn;  // the probes drawn in each frame
    // Sixty frames of 1/60 s fill the one-second fade. The fade is read after each step, so the
    // loop must not run past its end.
    for (int frame = 0; frame < 60; ++frame) {
        journal_.clear();
        engine().step();
        opacity.push_back(fade->getCoverLayer()->getOpacity());
        Journal draws;
        for (const std::string& e : journal_) {
            // Leaves the names written by draw(). The cover layer is no probe and does not show up
            // here.
            if (e.find('.') == std::string::npos) draws.push_back(e);
        }
        drawn.push_back(draws);
    }
    // Rising to full cover at the middle, then falling; A shows first, B after.
    EXPECT_LT(opacity[5], opacity[25]);
    EXPECT_EQ(*std::max_element(opacity.begin(), opacity.end()), 255);
    EXPECT_GT(opacity[35], opacity[55]);
    EXPECT_EQ(drawn[10], Journal{"A"});
    EXPECT_EQ(drawn[45], Journal{"B"});
    engine().step();
    EXPECT_EQ(director()->getRunningScene(), b);
    // The drawer is a local object, so the director must let go of it before the test returns.
    director()->setSceneDrawer(nullptr);
}

TEST_F(TransitionTest, TileFadeGoesFromBottomLeftToTopRightAndClipsTheOutScene)
{
    RecordingDrawer drawer;
    drawer.journal = &journal_;
    runA();
    director()->setSceneDrawer(&drawer);
    ProbeScene* b = make("B");
    auto* tiles = engine::TransitionFadeTR::create(0.5f, b);
    director()->replaceScene(tiles);
    engine().step();
    const int cols = tiles->getColumns(), rows = tiles->getRows();
    EXPECT_EQ(rows, 12);
    // 480 / 12 makes a tile 40 high, and 800 / 40 gives 20 columns; 20 * 12 is the 240 clip
    // rectangles expected below.
    EXPECT_EQ(cols, 20);  // 12 rows over an 800x480 window
    // Entered at this frame's scene change, then drawn: the in scene below, the out scene
    // over it inside the remaining tiles.
    EXPECT_EQ(probes::filter(journal_, ""), (Journal{"A.exitStart", "B.enter", "B", "clip:240", "A", "unclip"}));

    size_t previous = tiles->getVisibleTileRects().size();
    // With the step above this makes 30 frames, the full 0.5 s, and the transition is still in
    // place. The step after the loop ends it.
    for (int frame = 0; frame < 29; ++frame) {
        engine().step();
        const size_t now = tiles->getVisibleTileRects().size();
        EXPECT_LE(now, previous);
        previous = now;
    }
    for (float p : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        // A smaller scale means further gone: the bottom left tile leads and the top right one
        // trails, and of two neighbours in a row the right one is never ahead.
        EXPECT_LE(tiles->tileScale(0, 0, p), tiles->tileScale(cols - 1, rows - 1, p)) << p;
        EXPECT_LE(tiles->tileScale(3, 2, p), tiles->tileScale(4, 2, p)) << p;
    }
    EXPECT_EQ(tiles->tileScale(0, 0, 0.0f), 1.0f);
    EXPECT_EQ(tiles->tileScale(cols - 1, rows - 1, 1.0f), 0.0f);
    journal_.clear();
    engine().step();
    EXPECT_EQ(director()->getRunningScene(), b);
    // B is drawn without clip entries, since the transition has already left when this frame is
    // drawn.
    EXPECT_EQ(probes::filter(journal_, ""), (Journal{"A.exit", "B.enterDone", "A.cleanup", "B"}));
    director()->setSceneDrawer(nullptr);
}

TEST_F(TransitionTest, TransitionToTheRunningSceneIsRefused)
{
    ProbeScene* a = runA();
    EXPECT_EQ(engine::TransitionFade::create(0.5f, a), nullptr);
    EXPECT_TRUE(engine().logContains("the in scene is the running scene"));
}

TEST_F(TransitionTest, ANewerSceneChangeWinsOverAnUnfinishedTransition)
{
    ProbeScene* a = runA();
    ProbeScene* b = make("B");
    director()->replaceScene(engine::TransitionFade::create(1.0f, b));
    // Five of sixty frames: the first fade is far from done when the second change arrives.
    engine().step(5);
    ProbeScene* c = make("C");
    director()->replaceScene(engine::TransitionFade::create(1.0f, c));
    // A scene that leaves is freed, so the extra references keep the pointers valid for the
    // checks; the releases at the end balance them.
    for (ProbeScene* s : {a, b, c}) s->retain();  // looked at after they leave
    engine().advance(3.0f);
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_TRUE(c->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
    // The abandoned fade must give input back as well, not just the one that finishes.
    EXPECT_EQ(engine().director()->getEventDispatcher()->isInputSuspended(), false);
    // Nothing comes back afterwards either.
    engine().advance(2.0f);
    // A late finish of the first fade would put B back here.
    EXPECT_EQ(director()->getRunningScene(), c);
    for (ProbeScene* s : {a, b, c}) s->release();
}

TEST_F(TransitionTest, ANewerPlainChangeDuringATransitionIsKept)
{
    runA();
    ProbeScene* b = make("B");
    director()->replaceScene(engine::TransitionFade::create(0.5f, b));
    engine().step(5);
    ProbeScene* c = make("C");
    director()->replaceScene(c);
    // Taken before the frames that drop B, so that isRunning() can still be asked afterwards.
    b->retain();
    engine().advance(2.0f);
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_FALSE(b->isRunning());
    b->release();
}

}  // namespace
