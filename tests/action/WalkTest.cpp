// WalkTo and EaseWalkTo over a list of points.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "action/EaseWalkTo.h"
#include "action/PointArray.h"
#include "action/WalkTo.h"

namespace {

using engine::Vec2;

// Walks a node over three points and checks where it stands at chosen frames. EaseWalkTo glides
// along the legs and WalkTo jumps from point to point, but both give each of the three points an
// equal share of the time. Both also put the node on the first point as soon as they start.
// Reversed and empty lists are covered too.
class WalkTest : public actiontest::ActionFixture {
protected:
    action::PointArray* threePoints() const
    {
        return action::PointArray::create({Vec2(0.0f, 0.0f), Vec2(30.0f, 0.0f), Vec2(30.0f, 60.0f)});
    }
};

TEST_F(WalkTest, EaseWalkToReachesTheThirdPointAfterTwoOfThreeSecondsAndRests)
{
    node_->setPosition(-5.0f, -5.0f);
    node_->runAction(action::EaseWalkTo::create(3.0f, threePoints()));
    EXPECT_EQ(node_->getPosition(), Vec2(0.0f, 0.0f));
    // Three points in three seconds make one second per leg, with the last second left for
    // resting.
    step(30);
    EXPECT_NEAR(node_->getPositionX(), 15.0f, 0.01f);  // half way along the first leg
    EXPECT_NEAR(node_->getPositionY(), 0.0f, 0.01f);
    step(30);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 0.01f);
    EXPECT_NEAR(node_->getPositionY(), 0.0f, 0.01f);
    step(60);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 0.01f);
    EXPECT_NEAR(node_->getPositionY(), 60.0f, 0.01f);
    for (int i = 0; node_->getNumberOfRunningActions() > 0; ++i) {
        step();
        // The first step is let off because rounding may leave the node a hair short of the third
        // point; from then on it must be exact.
        if (i > 0) {
            EXPECT_EQ(node_->getPosition(), Vec2(30.0f, 60.0f));
        }
    }
    EXPECT_EQ(node_->getPosition(), Vec2(30.0f, 60.0f));
}

TEST_F(WalkTest, WalkToJumpsToTheSecondPointOnlyOnceCountTimesTMinusOneReachesOne)
{
    node_->runAction(action::WalkTo::create(3.0f, threePoints()));
    EXPECT_EQ(node_->getPosition(), Vec2(0.0f, 0.0f));
    // 118 of 180 frames give 3t - 1 = 0.97, and the four frames below give 1.03. Staying clear of
    // frame 120 itself keeps rounding from deciding the result.
    step(118);  // t < 2/3
    EXPECT_EQ(node_->getPosition(), Vec2(0.0f, 0.0f));
    step(4);
    EXPECT_EQ(node_->getPosition(), Vec2(30.0f, 0.0f));
    runToEnd(node_);
    EXPECT_EQ(node_->getPosition(), Vec2(30.0f, 60.0f));
}

TEST_F(WalkTest, TheReverseWalksTheListBackwards)
{
    for (bool eased : {false, true}) {
        SCOPED_TRACE(eased ? "EaseWalkTo" : "WalkTo");
        engine::Node* node = addNode(Vec2(-1.0f, -1.0f));
        // The cast gives both branches of the conditional one pointer type.
        engine::ActionInterval* walk = eased
            ? static_cast<engine::ActionInterval*>(action::EaseWalkTo::create(1.0f, threePoints()))
            : action::WalkTo::create(1.0f, threePoints());
        engine::ActionInterval* back = walk->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(typeid(*back), typeid(*walk));
        node->runAction(back);
        // The reversed list starts at the old last point, and the node is there before any frame
        // has run.
        EXPECT_EQ(node->getPosition(), Vec2(30.0f, 60.0f));
        runToEnd(node);
        EXPECT_EQ(node->getPosition(), Vec2(0.0f, 0.0f));
    }
}

TEST_F(WalkTest, AnEmptyOrMissingListLeavesTheNodeAlone)
{
    node_->setPosition(7.0f, 8.0f);
    // Both actions run on the same node, and runToEnd also needs them to finish although they have
    // nowhere to go.
    node_->runAction(action::EaseWalkTo::create(0.2f, action::PointArray::create()));
    node_->runAction(action::WalkTo::create(0.2f, nullptr));
    runToEnd(node_);
    EXPECT_EQ(node_->getPosition(), Vec2(7.0f, 8.0f));
}

}  // namespace
