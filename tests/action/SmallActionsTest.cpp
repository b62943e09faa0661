// The small actions of the library: z-order, sound effect, stop-all, per-frame move and
// the one-axis scales.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "ActionFixture.h"
#include "action/ChangeZOrder.h"
#include "action/Move.h"
#include "action/PlaySE.h"
#include "action/ScaleToX.h"
#include "action/ScaleToY.h"
#include "action/StopAllAction.h"
#include "action/fluxion/Fluxion.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "framework/resources/SoundManager.h"

namespace {

using namespace action::fluxion;
using engine::Vec2;

using SmallActionsTest = actiontest::ActionFixture;

// Checks actions that each do one small thing, through the effect they leave on a node, the action
// count, the journal or the log. Most run on the fixture's node for a set time or to their end.
// The sound test also switches a setting on a shared manager, and has to switch it back.
TEST_F(SmallActionsTest, ChangeZOrderReordersTheNodeAmongItsSiblings)
{
    engine::Node* sibling = addNode(Vec2());
    // The sibling was added later and so comes last; only a real reordering can put node_ behind
    // it.
    ASSERT_EQ(scene_->getChildren().back(), sibling);
    node_->runAction(action::ChangeZOrder::create(5));
    step();
    EXPECT_EQ(node_->getLocalZOrder(), 5);
    EXPECT_EQ(scene_->getChildren().back(), node_);
}

TEST_F(SmallActionsTest, StopAllActionEndsEveryActionOfTheNodeItselfIncluded)
{
    node_->runAction(engine::MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    // The move covers 60 points in a second, about one per frame, and the stop comes after half a
    // second. That leaves x near 30, give or take a frame or so.
    node_->runAction(ActionInterval<engine::DelayTime>(0.5f) >> ActionInterval<action::StopAllAction>()
                     >> Action<engine::CallFunc>([this] { journal_.push_back("after"); }));
    // Long enough for the move to reach 60 and for "after" to be noted, had the stop not worked.
    engine().advance(1.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1.5f);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(SmallActionsTest, MoveAddsItsVelocityOnEveryFrame)
{
    node_->setPosition(10.0f, 10.0f);
    node_->runAction(action::Move::create(0.5f, Vec2(2.0f, -1.0f)));
    const int frames = runToEnd(node_);
    EXPECT_GE(frames, 30);
    // The velocity counts per frame, not per second: 30 frames would give (10 + 60, 10 - 30) =
    // (70, -20). Whole numbers this small are exact in a float, so plain equality holds.
    EXPECT_EQ(node_->getPosition(), Vec2(10.0f + 2.0f * frames, 10.0f - frames));
}

TEST_F(SmallActionsTest, OneAxisScalesLeaveTheOtherAxisAlone)
{
    struct Case {
        const char* name;
        std::function<engine::FiniteTimeAction*()> make;
        float endX, endY;
    };
    const std::vector<Case> cases = {
        {"x", [] { return action::ScaleToX::create(0.5f, 3.0f); }, 3.0f, 0.5f},
        {"y", [] { return action::ScaleToY::create(0.5f, 3.0f); }, 2.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = addNode(Vec2());
        // Unequal start scales show up an action that copies one axis to the other.
        node->setScale(2.0f, 0.5f);
        node->runAction(c.make());
        step(15);
        // The scales add up to 2.5 at the start and both cases grow one axis, so a larger sum part
        // way shows a gradual change rather than a jump at the end.
        EXPECT_GT(node->getScaleX() + node->getScaleY(), 2.5f);
        runToEnd(node);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.endX);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.endY);
    }
}

// The effect goes through the sound manager: it names the file to the audio engine while
// effects are on, and plays nothing while they are off.
TEST_F(SmallActionsTest, PlaySEPlaysThroughTheSoundManager)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    vorn::SoundManager* sound = vorn::SoundManager::getInstance();
    node_->runAction(action::PlaySE::create("no-such-effect.wav"));
    step();
    // The file does not exist; its name in the log shows that the request got as far as the audio
    // engine.
    EXPECT_TRUE(engine().logContains("no-such-effect.wav"));

    // Without this the message from the first half would still be found by the last check.
    engine().clearLog();
    sound->enableEffect(false);
    node_->runAction(action::PlaySE::create("no-such-effect.wav"));
    step();
    // The manager is a singleton and outlives this test, so effects must not stay off for others.
    sound->enableEffect(true);
    EXPECT_FALSE(engine().logContains("no-such-effect.wav"));
    engine::SimpleAudioEngine::end();
}

}  // namespace
