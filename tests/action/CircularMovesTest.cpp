// The absolute moves: circles about a center, the pendulum, sway moves, the attract move
// and the hover.
#include <gtest/gtest.h>

#include <cmath>

#include "ActionFixture.h"
#include "action/AttractMove.h"
#include "action/CircleMoveBy.h"
#include "action/CircleMoveTo.h"
#include "action/Circulate.h"
#include "action/Hover.h"
#include "action/Pendulum.h"
#include "action/SwayMoveBy.h"
#include "action/SwayMoveTo.h"
#include "engine/actions/Repeat.h"

namespace {

using engine::Vec2;

using CircularMovesTest = actiontest::ActionFixture;

// Compares each axis on its own: `tolerance` bounds x and y separately, not the distance between
// the points.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CircularMovesTest, CirculateMakesOneTurnAndEndsWhereItStarted)
{
    const Vec2 center(200.0f, 200.0f);
    struct Case {
        bool clockwise;
        Vec2 quarter;
    };
    // The node starts 100 to the right of the center. With y pointing up, a quarter turn clockwise
    // is straight below it, (200, 100), and counter-clockwise straight above, (200, 300).
    for (const Case& c : {Case{true, Vec2(200.0f, 100.0f)}, Case{false, Vec2(200.0f, 300.0f)}}) {
        SCOPED_TRACE(c.clockwise ? "clockwise" : "counter-clockwise");
        engine::Node* node = addNode(Vec2(300.0f, 200.0f));
        node->runAction(action::Circulate::create(1.0f, center, c.clockwise));
        // 15 frames are 0.25 s, a quarter of the 1 s turn. The node covers about 10.5 units a
        // frame (2 * pi * 100 / 60), so being a single frame early or late breaks the 0.1
        // tolerance.
        step(15);
        expectNear(node->getPosition(), c.quarter, 0.1f);
        step(15);
        expectNear(node->getPosition(), Vec2(100.0f, 200.0f), 0.1f);
        while (node->getNumberOfRunningActions() > 0) {
            step();
            EXPECT_NEAR(node->getPosition().distance(center), 100.0f, 1e-3f);
        }
        expectNear(node->getPosition(), Vec2(300.0f, 200.0f), 1e-3f);
    }
}

TEST_F(CircularMovesTest, CircleMovesTurnAboutTheCenterByOrToAnAngle)
{
    const Vec2 center(200.0f, 200.0f);
    engine::Node* by = addNode(Vec2(300.0f, 200.0f));
    engine::Node* to = addNode(Vec2(200.0f, 300.0f));
    by->runAction(action::CircleMoveBy::create(0.5f, center, 90.0f));
    // 180 is the final angle: the node starts at 90 and turns 90 more, to (100, 200). Taken as a
    // relative turn it would end at 270, on (200, 100).
    to->runAction(action::CircleMoveTo::create(0.5f, center, 180.0f));
    while (by->getNumberOfRunningActions() + to->getNumberOfRunningActions() > 0) {
        step();
        EXPECT_NEAR(by->getPosition().distance(center), 100.0f, 1e-3f);
        EXPECT_NEAR(to->getPosition().distance(center), 100.0f, 1e-3f);
    }
    expectNear(by->getPosition(), Vec2(200.0f, 300.0f), 1e-3f);
    expectNear(to->getPosition(), Vec2(100.0f, 200.0f), 1e-3f);
}

TEST_F(CircularMovesTest, RestartedToMovesStillEndOnTheirGoal)
{
    // The second run starts on the goal already and must stay there.
    engine::Node* circle = addNode(Vec2(200.0f, 300.0f));
    circle->runAction(engine::Repeat::create(action::CircleMoveTo::create(0.5f, Vec2(200.0f, 200.0f), 180.0f), 2));
    engine::Node* sway = addNode(Vec2(100.0f, 100.0f));
    sway->runAction(engine::Repeat::create(
        action::SwayMoveTo::create(0.5f, Vec2(300.0f, 100.0f), 10.0f, 1.0f, action::SwayDirection::VERTICAL), 2));
    // The first 0.5 s run takes 30 frames, so this looks one frame into the second. A repeat of
    // the 90 degree turn would already show: 3 degrees, about 5 units, against the 0.5 allowed.
    step(31);
    expectNear(circle->getPosition(), Vec2(100.0f, 200.0f), 0.5f);
    runToEnd(circle);
    runToEnd(sway);
    expectNear(circle->getPosition(), Vec2(100.0f, 200.0f), 1e-3f);
    expectNear(sway->getPosition(), Vec2(300.0f, 100.0f), 1e-3f);
}

TEST_F(CircularMovesTest, SwayLaysAWaveOverAStraightMove)
{
    struct Case {
        action::SwayDirection direction;
        Vec2 eighth;  // an eighth of the time, a quarter wave in: the wave at its crest
    };
    const Vec2 p0(100.0f, 100.0f);
    // After 15 frames, 0.25 s of 2 s, the straight part has covered 12.5 of its 100, to (100,
    // 112.5). Two waves over the move make that a quarter wave, worth the full height of 10:
    // sideways to x 110, or along the path to y 122.5.
    for (const Case& c : {Case{action::SwayDirection::HORIZONTAL, Vec2(110.0f, 112.5f)},
                          Case{action::SwayDirection::VERTICAL, Vec2(100.0f, 122.5f)}}) {
        engine::Node* node = addNode(p0);
        node->runAction(action::SwayMoveBy::create(2.0f, Vec2(0.0f, 100.0f), 10.0f, 2.0f, c.direction));
        step(15);
        expectNear(node->getPosition(), c.eighth, 0.3f);
        runToEnd(node);
        expectNear(node->getPosition(), p0 + Vec2(0.0f, 100.0f), 1e-3f);
    }
}

TEST_F(CircularMovesTest, PendulumSwingsOnItsRodInWholePoints)
{
    const Vec2 pivot(200.0f, 300.0f);
    node_->runAction(action::Pendulum::create(3.0f, pivot, 100.0f));
    step();
    EXPECT_EQ(node_->getPosition(), Vec2(101.0f, 300.0f));  // starts horizontal, left
    float farthestRight = 0.0f;
    while (node_->getNumberOfRunningActions() > 0) {
        step();
        const Vec2 p = node_->getPosition();
        // Truncating leaves only whole numbers unchanged, so equality means there is no fraction.
        EXPECT_EQ(p.x, std::trunc(p.x));
        EXPECT_EQ(p.y, std::trunc(p.y));
        // Cutting the offset from the pivot to whole points shortens it by less than 1 on each
        // axis, under 1.42 together, so a rod of 100 reads between 98 and 100. Rounding away from
        // the pivot could exceed 100.
        EXPECT_LE(p.distance(pivot), 100.0f);
        EXPECT_GE(p.distance(pivot), 98.0f);
        farthestRight = std::max(farthestRight, p.x - pivot.x);
    }
    EXPECT_GE(farthestRight, 95.0f);  // swung through to the other side

    // A rod of length 0 keeps the node on the pivot.
    engine::Node* still = addNode(Vec2(0.0f, 0.0f));
    still->runAction(action::Pendulum::create(0.2f, pivot, 0.0f));
    runToEnd(still);
    EXPECT_EQ(still->getPosition(), pivot);
}

TEST_F(CircularMovesTest, AttractMoveLeavesWithItsVelocityAndArrivesOnTheGoal)
{
    const Vec2 goal(300.0f, 50.0f);
    node_->runAction(action::AttractMove::create(1.0f, goal, Vec2(0.0f, 300.0f)));
    step(6);
    // A straight move would be near (30, 5) after these 0.1 s, with x well ahead of y; only the
    // upward starting velocity can put y in front.
    EXPECT_GT(node_->getPositionY(), node_->getPositionX());  // first up, as thrown
    runToEnd(node_);
    expectNear(node_->getPosition(), goal, 1e-3f);

    engine::Node* instant = addNode(Vec2(0.0f, 0.0f));
    // With no duration the node must land on the goal whatever the velocity. The exact comparison
    // would also fail on a NaN from dividing by zero time.
    instant->runAction(action::AttractMove::create(0.0f, goal, Vec2(5.0f, 5.0f)));
    runToEnd(instant);
    EXPECT_EQ(instant->getPosition(), goal);
}

TEST_F(CircularMovesTest, HoverBobsOnceAndStopPutsTheNodeBack)
{
    const Vec2 p0(40.0f, 40.0f);
    node_->setPosition(p0);
    node_->runAction(action::Hover::create(1.0f, 20.0f));
    // A quarter of the 1 s bob is its top, 40 + 20 = 60; 30 frames later, at 0.75 s, it is at the
    // bottom, 40 - 20 = 20.
    step(15);
    EXPECT_NEAR(node_->getPositionY(), 60.0f, 0.1f);
    step(30);
    EXPECT_NEAR(node_->getPositionY(), 20.0f, 0.1f);
    EXPECT_EQ(node_->getPositionX(), p0.x);
    // Stopped at the lowest point, 20 below the start, so the return to p0 must come from the stop
    // and not from the bob having run its course.
    node_->stopAllActions();
    EXPECT_EQ(node_->getPosition(), p0);
}

}  // namespace
