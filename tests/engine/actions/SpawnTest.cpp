/*
 * Runs several actions at once on one node and checks that the group lasts as long as its longest
 * part, while a shorter part finishes in its own time and is then left alone. Recorders show this
 * through their starts, updates and stops, the engine's moves and rotations through the node's
 * position and angle. The reversed group is started from the state in which a forward run would
 * end.
 */
#include "engine/actions/Spawn.h"

#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"

namespace {

using actiontest::ActionTest;
using actiontest::Recorder;
using engine::Spawn;

using SpawnTest = ActionTest;

TEST_F(SpawnTest, RunsPartsTogetherForTheLongestDuration)
{
    std::vector<std::string> journal;
    auto* shortPart = keep(Recorder::create(1.0f, &journal, "short"));
    auto* longPart = keep(Recorder::create(2.0f, &journal, "long"));
    int calls = 0;
    auto* spawn = Spawn::create(shortPart, longPart, engine::CallFunc::create([&] { ++calls; }));
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.0f);
    node_->runAction(spawn);

    frame(0.1f);
    EXPECT_EQ(shortPart->starts, 1);
    EXPECT_EQ(longPart->starts, 1);
    // A part without duration fires in the first frame instead of waiting for the group to end.
    EXPECT_EQ(calls, 1);
    advance(1.2f, 0.1f);
    // The short part is over and stopped with its last update at 1; the long one runs on.
    EXPECT_EQ(shortPart->stops, 1);
    EXPECT_EQ(shortPart->updates.back(), 1.0f);
    EXPECT_EQ(longPart->stops, 0);
    // 0.1 + 1.2 = 1.3 s of 2 s is 0.65. The tolerance allows one frame of 0.05 either way, plus
    // rounding.
    EXPECT_NEAR(longPart->updates.back(), 0.65f, 0.051f);
    const size_t shortUpdates = shortPart->updates.size();

    runToEnd(0.1f);
    EXPECT_EQ(shortPart->updates.size(), shortUpdates);
    EXPECT_EQ(longPart->updates.back(), 1.0f);
    EXPECT_EQ(longPart->stops, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpawnTest, MoveAndRotateTogetherEndExactly)
{
    node_->runAction(Spawn::createWithTwoActions(engine::MoveBy::create(0.5f, {30.0f, -20.0f}),
                                                 engine::RotateBy::create(1.0f, 90.0f)));
    advance(0.75f);
    // The move ended at 0.5 s and must rest exactly on its target while the rotation goes on; that
    // one is near 0.75 * 90 = 67.5 degrees.
    EXPECT_EQ(node_->getPosition(), engine::Vec2(30.0f, -20.0f));
    EXPECT_GT(node_->getRotation(), 60.0f);
    EXPECT_LT(node_->getRotation(), 75.0f);
    runToEnd();
    EXPECT_FLOAT_EQ(node_->getRotation(), 90.0f);
}

TEST_F(SpawnTest, ReverseDelaysShorterPartsSoAllEndTogether)
{
    auto* spawn = Spawn::createWithTwoActions(engine::MoveBy::create(1.0f, {10.0f, 0.0f}),
                                              engine::RotateBy::create(2.0f, 90.0f));
    auto* back = spawn->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
    node_->setPosition(10.0f, 0.0f);
    node_->setRotation(90.0f);
    node_->runAction(back);
    advance(0.9f, 0.1f);
    // The move, which ended the forward run at 1 s, waits for the first second.
    EXPECT_FLOAT_EQ(node_->getPosition().x, 10.0f);
    EXPECT_LT(node_->getRotation(), 90.0f);
    runToEnd(0.1f);
    // The move took the first second of the forward run, so backwards it takes the last one and
    // ends together with the rotation.
    EXPECT_NEAR(node_->getPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(node_->getRotation(), 0.0f, 1e-4f);
}

TEST_F(SpawnTest, SameActionListedTwiceRunsAsTwoCopies)
{
    auto* move = engine::MoveBy::create(0.5f, {10.0f, 0.0f});
    node_->runAction(Spawn::createWithTwoActions(move, move));
    runToEnd();
    // Each copy has to add its own 10. If both set the position from the same start, one would
    // overwrite the other and the node would end at 10.
    EXPECT_FLOAT_EQ(node_->getPosition().x, 20.0f);
}

TEST_F(SpawnTest, SequenceInsideSpawnRunsAsOnePart)
{
    int calls = 0;
    auto* seq = engine::Sequence::createWithTwoActions(engine::MoveBy::create(0.5f, {10.0f, 0.0f}),
                                                       engine::CallFunc::create([&] { ++calls; }));
    node_->runAction(Spawn::createWithTwoActions(seq, engine::RotateBy::create(1.0f, 45.0f)));
    // The sequence is over at 0.5 s, so its call has fired while the rotation still runs; the rest
    // of the group's second must not fire it again.
    advance(0.6f, 0.1f);
    EXPECT_EQ(calls, 1);
    runToEnd(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node_->getPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 45.0f);
}

}  // namespace
