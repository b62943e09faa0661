/*
 * Checks that one call on a node pauses, and later resumes, both the scheduled callbacks and the
 * actions of that node and its child. The first test schedules a counter on the parent and a
 * movement on the child, then compares both with values read before the pause. The second shows
 * that a pause on a node that is not running, or on null, has no lasting effect.
 */
#include <gtest/gtest.h>

#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/ui/SceneOperations.h"
#include "support/EngineFixture.h"

namespace {

class SceneOperationsTest : public testing_support::EngineFixture {};

TEST_F(SceneOperationsTest, PauseAndResumeReachEveryScheduleAndActionBelow)
{
    engine::Scene* scene = engine().runScene();
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    parent->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(engine::MoveBy::create(1.0f, {60.0f, 0.0f}));
    engine().step();
    const int ticksBefore = ticks;
    const float xBefore = child->getPositionX();

    // While paused, a quarter of the one-second, 60-unit move would otherwise take the child about
    // 15 units further.
    vorn::operateAllSchedulerAndActions(parent, vorn::OperateFlag::PAUSE);
    engine().advance(0.25f);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_FLOAT_EQ(child->getPositionX(), xBefore);

    vorn::operateAllSchedulerAndActions(parent, vorn::OperateFlag::RESUME);
    engine().advance(0.25f);
    EXPECT_GT(ticks, ticksBefore);
    EXPECT_GT(child->getPositionX(), xBefore);
}

TEST_F(SceneOperationsTest, ANodeThatIsNotRunningChangesNothingBelowIt)
{
    engine::Scene* scene = engine().runScene();
    engine::Node* detached = engine::Node::create();
    engine::Node* child = engine::Node::create();
    detached->addChild(child);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");  // waits until it runs
    vorn::operateAllSchedulerAndActions(detached, vorn::OperateFlag::PAUSE);
    // Returning without a crash is the whole check for a null node.
    vorn::operateAllSchedulerAndActions(nullptr, vorn::OperateFlag::PAUSE);
    scene->addChild(detached);  // now running, and not paused by the call above
    engine().advance(0.1f);
    EXPECT_GT(ticks, 0);
}

}  // namespace
