// Actions meeting the scene graph: removing the target, stopping midway, and callbacks
// that stop or start actions while the action clock is running them.
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/actions/ToggleVisibility.h"

namespace {

using actiontest::ActionTest;
using engine::Node;
using engine::Sequence;

using ActionLifecycleTest = ActionTest;

// Removal with cleanup stops what the node is running, including the sequence that asked for it,
// so the callback after it must not run.
TEST_F(ActionLifecycleTest, RemoveSelfWithCleanupRemovesTheNodeAndEndsTheSequence)
{
    bool after = false;
    // Lasts far beyond the removal, so an unrelated action is still running when the node goes.
    node_->runAction(engine::RotateBy::create(5.0f, 90.0f));
    node_->runAction(Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create(),
                                      engine::CallFunc::create([&] { after = true; })));
    ASSERT_EQ(root_->getChildren().size(), 1u);
    // Just short of the 0.5 second delay; the next step, to 0.55, crosses it.
    advance(0.45f);
    EXPECT_EQ(root_->getChildren().size(), 1u);
    advance(0.1f);
    EXPECT_TRUE(root_->getChildren().empty());
    // Gives a callback that wrongly survived the time to run. From here on the test leaves node_
    // alone, as the removal may have freed it.
    advance(0.5f);
    EXPECT_FALSE(after);
}

TEST_F(ActionLifecycleTest, RemoveSelfWithoutCleanupLetsTheSequenceGoOn)
{
    // The parent's reference goes with the removal. Without this one the node could be freed
    // before the checks below read it; the release() at the end balances it.
    node_->retain();
    int calls = 0;
    // With false the node's actions are not stopped, so the sequence goes on to its callback
    // although the node has no parent.
    node_->runAction(Sequence::create(engine::RemoveSelf::create(false), engine::CallFunc::create([&] { ++calls; })));
    advance(0.1f);
    EXPECT_TRUE(root_->getChildren().empty());
    EXPECT_EQ(node_->getParent(), nullptr);
    EXPECT_EQ(calls, 1);
    node_->release();
}

TEST_F(ActionLifecycleTest, StopActionMidwayLeavesTheNodeWhereItWas)
{
    auto* move = engine::MoveBy::create(1.0f, {100.0f, 0.0f});
    node_->runAction(move);
    advance(0.5f);
    const engine::Vec2 midway = node_->getPosition();
    // Half way is 50; the margin allows for how the clock divides the time into frames.
    EXPECT_GT(midway.x, 40.0f);
    EXPECT_LT(midway.x, 60.0f);
    node_->stopAction(move);
    advance(1.0f);
    // Stopping must neither jump to the end at 100 nor put the node back at 0. The second just
    // passed would have been enough to finish the move.
    EXPECT_EQ(node_->getPosition(), midway);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycleTest, CallbackStoppingEveryActionOfItsNodeIsSafe)
{
    Node* other = Node::create();
    root_->addChild(other);
    bool after = false;
    engine::Vec2 atStop;
    node_->runAction(engine::MoveBy::create(2.0f, {100.0f, 0.0f}));
    node_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
    other->runAction(engine::MoveBy::create(1.0f, {0.0f, 10.0f}));
    // The callback stops the sequence it is itself part of, along with the move and the endless
    // rotation, while the clock is still working through them.
    node_->runAction(Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([&] {
                                          node_->stopAllActions();
                                          atStop = node_->getPosition();
                                          // A new action started from inside the clock runs normally.
                                          node_->runAction(engine::Place::create({-1.0f, -1.0f}));
                                      }),
                                      engine::CallFunc::create([&] { after = true; })));
    advance(0.6f);
    EXPECT_FALSE(after);
    EXPECT_EQ(node_->getPosition(), engine::Vec2(-1.0f, -1.0f));
    const float rotation = node_->getRotation();
    advance(1.0f);
    // The rotation repeats without end, so it stands still only if the callback really stopped it.
    EXPECT_EQ(node_->getRotation(), rotation);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // The other node's action was not disturbed.
    EXPECT_FLOAT_EQ(other->getPosition().y, 10.0f);
    // The move had begun before the stop, at about 25 of its 100 units; the final position cannot
    // show this, because Place has overwritten it.
    EXPECT_GT(atStop.x, 0.0f);
}

TEST_F(ActionLifecycleTest, CallbackStoppingAnActionInsideASpawnIsSafe)
{
    Node* other = Node::create();
    root_->addChild(other);
    auto* otherMove = engine::MoveBy::create(1.0f, {10.0f, 0.0f});
    other->runAction(otherMove);
    int calls = 0;
    // Declared before it is filled, because the callback captures it by reference and reads it
    // when it runs, by which time the spawn has been assigned.
    engine::Action* spawn = nullptr;
    spawn = engine::Spawn::create(engine::CallFunc::create([&] {
                                      ++calls;
                                      other->stopAction(otherMove);
                                      node_->stopAction(spawn);
                                  }),
                                  engine::MoveBy::create(1.0f, {50.0f, 0.0f}));
    node_->runAction(spawn);
    advance(1.0f);
    EXPECT_EQ(calls, 1);
    // The callback comes first in the spawn, so once it stops the spawn the move beside it must
    // not take even one step.
    EXPECT_EQ(node_->getPosition().x, 0.0f);
    // The other move may have had a frame or so before it was stopped; left running it would have
    // reached 10.
    EXPECT_LT(other->getPosition().x, 1.0f);
}

TEST_F(ActionLifecycleTest, CallbackRemovingAndFreeingItsNodeIsSafe)
{
    bool after = false;
    Node* doomed = Node::create();
    root_->addChild(doomed);
    // The root holds the node, so removing it can free the node together with the sequence and the
    // very callback that is running. The lambda copies the pointer, as it may outlive this scope's
    // variables.
    doomed->runAction(engine::RepeatForever::create(Sequence::create(
        engine::DelayTime::create(0.2f), engine::CallFunc::create([doomed] { doomed->removeFromParent(); }),
        engine::CallFunc::create([&] { after = true; }))));
    advance(1.0f);
    // The child that remains is node_. The time allowed would fit several rounds of 0.2 seconds,
    // so a repeat that survived the removal would have shown.
    EXPECT_EQ(root_->getChildren().size(), 1u);
    EXPECT_FALSE(after);
}

TEST_F(ActionLifecycleTest, InstantVisibilityAndPlacement)
{
    std::vector<bool> seen;
    // Makes a new action at each call, since each step of the sequence needs an object of its own.
    // CallFuncN passes the node, whose visibility is noted at that moment.
    auto note = [&] { return engine::CallFuncN::create([&](Node* n) { seen.push_back(n->isVisible()); }); };
    node_->runAction(Sequence::create(engine::Hide::create(), note(), engine::Show::create(), note(),
                                      engine::ToggleVisibility::create(), note(), engine::Place::create({7, 8})));
    // One frame is enough, as instant actions take no time and the sequence runs through all seven
    // of them at once.
    frame(1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(node_->getPosition(), engine::Vec2(7, 8));
}

TEST_F(ActionLifecycleTest, SpeedScalesTime)
{
    auto* speed = engine::Speed::create(engine::MoveBy::create(1.0f, {60.0f, 0.0f}), 2.0f);
    ASSERT_NE(speed, nullptr);
    node_->runAction(speed);
    // At double speed the one-second move takes 0.5 seconds, which is 10 frames of 0.05; one more
    // is allowed for rounding.
    const int frames = runToEnd(0.05f);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_FLOAT_EQ(node_->getPosition().x, 60.0f);
}

TEST_F(ActionLifecycleTest, FadeCascadesToChildrenThroughTheNodesOpacity)
{
    Node* child = Node::create();
    node_->addChild(child);
    node_->setCascadeOpacityEnabled(true);
    // Set before the fade starts, since it runs from the opacity the node has then: from 0 to 144,
    // so 72 half way.
    node_->setOpacity(0);
    node_->runAction(engine::FadeTo::create(1.0f, 144));
    advance(0.5f);
    EXPECT_EQ(node_->getOpacity(), 72);
    // A child at full opacity shows its parent's opacity.
    EXPECT_EQ(child->getOpacity(), 255);
    // The child's own value stays at 255 and only the displayed one follows the parent: 255 * 72 /
    // 255 = 72.
    EXPECT_EQ(child->getDisplayedOpacity(), 72);
    runToEnd();
    EXPECT_EQ(child->getDisplayedOpacity(), 144);
}

}  // namespace
