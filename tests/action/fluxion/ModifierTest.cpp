// Single values, repeats and eases: the engine actions they stand for, where the engine
// takes them, and who holds a reference when.
#include <gtest/gtest.h>

#include <algorithm>

#include "../ActionFixture.h"
#include "action/fluxion/Fluxion.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"

namespace {

using namespace action::fluxion;
using engine::Vec2;

using ModifierTest = actiontest::ActionFixture;

TEST_F(ModifierTest, ValuesGoWhereverTheEngineTakesAnAction)
{
    ActionInterval<engine::MoveBy> right(0.25f, Vec2(8.0f, 0.0f));
    // A finite-time parameter, an interval parameter and a plain action parameter.
    engine::Sequence* twice = engine::Sequence::createWithTwoActions(right, right);
    engine::ActionInterval* eased = engine::EaseBounceOut::create(right);
    ASSERT_NE(twice, nullptr);
    ASSERT_NE(eased, nullptr);
    node_->runAction(twice);
    runToEnd(node_);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 16.0f);
}

TEST_F(ModifierTest, RepeatAndEaseWrapTheirPart)
{
    engine::Node* repeated = addNode(Vec2(0.0f, 0.0f));
    engine::Node* eased = addNode(Vec2(0.0f, 100.0f));
    Repeat three(ActionInterval<engine::RotateBy>(0.2f, 30.0f), 3);
    Ease<engine::EaseBounceOut> bounce(ActionInterval<engine::MoveBy>(1.0f, Vec2(0.0f, -90.0f)));
    Ease<engine::EaseIn> rated(ActionInterval<engine::MoveBy>(1.0f, Vec2(5.0f, 0.0f)), 3.0f);
    ASSERT_NE(three.get(), nullptr);
    ASSERT_NE(bounce.get(), nullptr);
    ASSERT_NE(rated.get(), nullptr);
    EXPECT_FLOAT_EQ(three.get()->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(rated.get()->getRate(), 3.0f);

    repeated->runAction(three);
    eased->runAction(bounce);
    // The bounce reaches the floor early and hops: somewhere before the end it is back above.
    float lowest = 100.0f;
    bool hopped = false;
    while (eased->getNumberOfRunningActions() > 0) {
        step();
        lowest = std::min(lowest, eased->getPositionY());
        hopped = hopped || eased->getPositionY() > lowest + 1.0f;
    }
    runToEnd(repeated);
    EXPECT_TRUE(hopped);
    EXPECT_FLOAT_EQ(eased->getPositionY(), 10.0f);
    EXPECT_NEAR(repeated->getRotation(), 90.0f, 1e-3f);
}

TEST_F(ModifierTest, SingleValuesHoldNoReferenceAndCompositesHoldOnePerEntry)
{
    ActionInterval<engine::MoveBy> move(0.1f, Vec2(1.0f, 0.0f));
    engine::MoveBy* engineMove = move.get();
    const unsigned before = engineMove->getReferenceCount();  // the autorelease pool's
    {
        SequentialAction sequence(move, move);
        ParallelAction parallel(move, Action<engine::CallFunc>([] {}));
        EXPECT_EQ(engineMove->getReferenceCount(), before + 3);
    }
    EXPECT_EQ(engineMove->getReferenceCount(), before);
    { ActionInterval<engine::MoveBy> copy = move; }
    EXPECT_EQ(engineMove->getReferenceCount(), before);
}

TEST_F(ModifierTest, ARunningCompositeOutlivesItsValueAndTheFrame)
{
    {
        auto sequence = ActionInterval<engine::MoveBy>(0.2f, Vec2(10.0f, 0.0f))
                        >> ActionInterval<engine::MoveBy>(0.2f, Vec2(0.0f, 10.0f));
        node_->runAction(sequence);
    }
    // The frames drain the autorelease pool: only the running action keeps the parts.
    runToEnd(node_);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 10.0f);
}

}  // namespace
