// Rotate: the call-a-friend wiggle and rotations that add up.
#include <gtest/gtest.h>

#include <algorithm>

#include "ActionFixture.h"
#include "action/Rotate.h"
#include "action/fluxion/Fluxion.h"

namespace {

using RotateTest = actiontest::ActionFixture;

TEST_F(RotateTest, TheWiggleAndItsReversesEndAtTheStartAngle)
{
    node_->setRotation(30.0f);
    action::fluxion::ActionInterval<action::Rotate> rotate(0.3f, 40.0f);
    ASSERT_NE(rotate.get(), nullptr);
    // Right 12 degrees, back, left 12, back.
    node_->runAction(rotate >> rotate.reverse() >> rotate.reverse() >> rotate);
    float highest = 30.0f;
    float lowest = 30.0f;
    while (node_->getNumberOfRunningActions() > 0) {
        step();
        highest = std::max(highest, node_->getRotation());
        lowest = std::min(lowest, node_->getRotation());
    }
    EXPECT_NEAR(highest, 42.0f, 1e-4f);
    EXPECT_NEAR(lowest, 18.0f, 1e-4f);
    EXPECT_NEAR(node_->getRotation(), 30.0f, 1e-4f);
}

// Each takes in what the other turned since its own last step.
TEST_F(RotateTest, TwoRotationsRunningTogetherAddUp)
{
    node_->runAction(action::Rotate::create(1.0f, 40.0f));
    node_->runAction(action::Rotate::create(0.5f, 180.0f));
    step(30);
    EXPECT_NEAR(node_->getRotation(), 20.0f + 90.0f, 0.5f);
    runToEnd(node_);
    EXPECT_NEAR(node_->getRotation(), 130.0f, 1e-3f);
}

}  // namespace
