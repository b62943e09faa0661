// The moves that work by offsets from a start point (slides, falls, vibration): their
// paths, their ends, and how they add up with other moves on the same node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "action/FallBy.h"
#include "action/FallTo.h"
#include "action/SlideIn.h"
#include "action/SlideOut.h"
#include "action/Vibrate.h"
#include "action/fluxion/Fluxion.h"
#include "action/x/SlideInBottom.h"
#include "engine/actions/MoveBy.h"

namespace {

using engine::Vec2;

using StackedMovesTest = actiontest::ActionFixture;

TEST_F(StackedMovesTest, SlideInShowsAHiddenNodeAndBringsItBackExactly)
{
    const Vec2 p0(100.0f, 50.0f);
    node_->setPosition(p0);
    node_->setVisible(false);
    node_->runAction(action::SlideIn::create(0.5f, Vec2(0.0f, -480.0f)));
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getPosition(), Vec2(100.0f, -430.0f));

    float lastY = node_->getPositionY();
    while (node_->getNumberOfRunningActions() > 0) {
        step();
        EXPECT_EQ(node_->getPositionX(), 100.0f);  // a straight line
        EXPECT_GT(node_->getPositionY(), lastY);
        lastY = node_->getPositionY();
    }
    EXPECT_EQ(node_->getPosition(), p0);
}

TEST_F(StackedMovesTest, SlideInFromTheBottomStartsOneVisibleHeightBelow)
{
    const float height = engine().director()->getVisibleSize().height;
    ASSERT_GT(height, 0.0f);
    node_->setPosition(200.0f, 100.0f);
    node_->runAction(action::x::slideIn::bottom(0.3f));
    EXPECT_EQ(node_->getPosition(), Vec2(200.0f, 100.0f - height));
    EXPECT_LE(runToEnd(node_), 19);
    EXPECT_EQ(node_->getPosition(), Vec2(200.0f, 100.0f));
}

TEST_F(StackedMovesTest, ASlideOutAndAVibrationTogetherEndAtTheSlidesEnd)
{
    const Vec2 p0(200.0f, 200.0f);
    const Vec2 delta(120.0f, 60.0f);
    node_->setPosition(p0);
    node_->runAction(action::SlideOut::create(1.0f, delta));
    node_->runAction(action::Vibrate::create(1.0f, 90.0f, 10.0f, 3.0f));

    // The vibration runs along y on top of the straight slide.
    float widest = 0.0f;
    for (int frame = 1; node_->getNumberOfRunningActions() > 0; ++frame) {
        step();
        const float t = std::min(1.0f, frame / 60.0f);
        const Vec2 onLine = p0 + delta * t;
        EXPECT_NEAR(node_->getPositionX(), onLine.x, 1e-3f);
        widest = std::max(widest, std::fabs(node_->getPositionY() - onLine.y));
    }
    EXPECT_GT(widest, 5.0f);
    EXPECT_NEAR(node_->getPositionX(), p0.x + delta.x, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), p0.y + delta.y, 1e-3f);
}

TEST_F(StackedMovesTest, StackedMovesTakeInAnEngineMoveRunningAlongside)
{
    node_->setPosition(0.0f, 0.0f);
    node_->runAction(action::FallBy::create(1.0f, Vec2(0.0f, 0.0f), 100.0f));
    node_->runAction(engine::MoveBy::create(0.5f, Vec2(40.0f, 0.0f)));
    runToEnd(node_);
    EXPECT_NEAR(node_->getPositionX(), 40.0f, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), -50.0f, 1e-3f);
}

struct FallCase {
    const char* name;
    std::function<engine::FiniteTimeAction*()> make;
    Vec2 end;          // offset from p0 at the end
    float ceiling;     // no point of the path above p0.y + ceiling
};

TEST_F(StackedMovesTest, FallsFollowTheThrowLaw)
{
    const std::vector<FallCase> cases = {
        // No initial speed: straight down by g D^2 / 2.
        {"drop", [] { return action::FallBy::create(2.0f, Vec2(0.0f, 0.0f), 50.0f); }, Vec2(0.0f, -100.0f), 0.0f},
        // A throw: (vx D, vy D - g D^2 / 2), apex at vy^2 / 2g.
        {"throw", [] { return action::FallBy::create(1.0f, Vec2(30.0f, 80.0f), 100.0f); }, Vec2(30.0f, 30.0f), 32.0f},
        // No gravity: a straight move (the apex form would divide by zero).
        {"weightless", [] { return action::FallBy::create(1.0f, Vec2(10.0f, 20.0f), 0.0f); }, Vec2(10.0f, 20.0f), 20.0f},
        // Capped at y = 110 (p0.y + 10): the throw flies flat there, then falls as before.
        {"capped", [] { return action::FallTo::create(2.0f, Vec2(30.0f, 80.0f), Vec2(0.0f, 110.0f), 100.0f); },
         Vec2(60.0f, -40.0f), 10.0f},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 p0(100.0f, 100.0f);
        engine::Node* node = addNode(p0);
        node->runAction(c.make());
        float highest = p0.y;
        while (node->getNumberOfRunningActions() > 0) {
            step();
            highest = std::max(highest, node->getPositionY());
        }
        EXPECT_NEAR(node->getPositionX(), p0.x + c.end.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), p0.y + c.end.y, 1e-3f);
        EXPECT_LE(highest, p0.y + c.ceiling + 1e-3f);
        EXPECT_GE(highest, p0.y + c.ceiling - 0.5f);
    }
}

TEST_F(StackedMovesTest, VibrationComesToRestWhereItStarted)
{
    const Vec2 p0(50.0f, 60.0f);
    node_->setPosition(p0);
    node_->runAction(action::Vibrate::create(0.5f, 0.0f, 8.0f, 4.0f));
    float widest = 0.0f;
    while (node_->getNumberOfRunningActions() > 0) {
        step();
        EXPECT_FLOAT_EQ(node_->getPositionY(), p0.y);  // angle 0: along x only
        widest = std::max(widest, std::fabs(node_->getPositionX() - p0.x));
    }
    EXPECT_GT(widest, 4.0f);
    EXPECT_LE(widest, 8.0f);
    EXPECT_NEAR(node_->getPositionX(), p0.x, 1e-4f);
}

}  // namespace
