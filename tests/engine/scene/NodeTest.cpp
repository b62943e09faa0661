/*
 * Exercises the scene tree node by node: lifetime, drawing order, transforms, cascaded opacity and
 * colour, entering and leaving a running scene, lookup and pausing. Tests of pure geometry or
 * drawing build loose nodes and query them directly. Tests of timers, actions and touches need a
 * running scene and step the engine, since nothing advances between frames. Nodes start out
 * autoreleased, so a test that needs one after its removal across a frame, or after its owner lets
 * go, retains it and releases it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/MoveBy.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "Probes.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using probes::Journal;
using probes::ProbeNode;

// Tolerance for results that went through float scaling and rotation, where exact equality would
// be too strict.
constexpr float kEps = 1e-3f;

class NodeTest : public testing_support::EngineFixture {};

TEST_F(NodeTest, AutoreleasedNodeLivesUntilTheFrameEnds)
{
    engine::Scene* scene = engine().runScene();
    const int before = ProbeNode::alive;
    // Starts at -1 so that a callback that never ran cannot be mistaken for one that saw no live
    // node.
    int aliveInLaterCallback = -1;
    bool made = false;
    // The update runs before the keyed timer in the same frame.
    engine().director()->getScheduler()->scheduleUpdate(scene, 0, false, [&](float) {
        if (!made) {
            ProbeNode::make(nullptr, "temp");
            made = true;
        }
    });
    scene->schedule([&](float) { aliveInLaterCallback = ProbeNode::alive - before; }, "observe");
    engine().step();
    // The node has no parent, yet it is still alive for a later callback of the same frame; the
    // pool lets it go before step() returns.
    EXPECT_EQ(aliveInLaterCallback, 1);
    EXPECT_EQ(ProbeNode::alive - before, 0);
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenArrival)
{
    Journal journal;
    ProbeNode* root = ProbeNode::make(&journal, "root");
    struct Child {
        const char* name;
        int z;
    } children[] = {{"a", 1}, {"b", 0}, {"c", -1}, {"d", 1}, {"e", 0}, {"f", -1}};
    for (const Child& c : children) root->addChild(ProbeNode::make(&journal, c.name), c.z);
    // Grandchildren draw with their parent: below it for z < 0, above it otherwise.
    Node* b = root->getChildByName("b");
    b->addChild(ProbeNode::make(&journal, "b-under"), -5);
    b->addChild(ProbeNode::make(&journal, "b-over"), 5);

    root->visit(nullptr, engine::AffineTransform::IDENTITY, 0);
    // Children with negative z come before the root itself, the others after it. Equal z keeps the
    // order of adding: c, f at -1, then b, e at 0, then a, d at 1. The subtree of b stays
    // together, with b-under and b-over around it.
    EXPECT_EQ(journal, (Journal{"c", "f", "root", "b-under", "b", "b-over", "e", "a", "d"}));

    // A reordered child goes to the end of its new z group.
    journal.clear();
    root->reorderChild(root->getChildByName("a"), 0);
    root->getChildByName("f")->setVisible(false);
    root->visit(nullptr, engine::AffineTransform::IDENTITY, 0);
    // a moves from z 1 to z 0 and so lands after b and e, although it was added before both. f is
    // hidden and drops out.
    EXPECT_EQ(journal, (Journal{"c", "root", "b-under", "b", "b-over", "e", "a", "d"}));
}

TEST_F(NodeTest, TransformsPlaceContentInParentAndWorld)
{
    // The anchor is a fraction of the content size, and the local point is taken relative to it,
    // scaled, rotated, then moved to the position. In the third row (100, 50) - (50, 25) = (50,
    // 25), scaled by (2, 1) to (100, 25), plus (10, 20) gives (110, 45). In the 180-degree row
    // (50, 25) turns to (-50, -25), plus (100, 100) gives (50, 75).
    struct Case {
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, expectedInParent;
    } cases[] = {
        // 100x50 content.
        {{10, 20}, {0, 0}, 1, 1, 0, false, {0, 0}, {10, 20}},
        {{10, 20}, {0.5f, 0.5f}, 1, 1, 0, false, {50, 25}, {10, 20}},
        {{10, 20}, {0.5f, 0.5f}, 2, 1, 0, false, {100, 50}, {110, 45}},
        {{10, 20}, {0.5f, 0.5f}, 1, 3, 0, false, {0, 0}, {-40, -55}},
        // Clockwise: the local +x axis turns to -y.
        {{0, 0}, {0, 0}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {{0, 0}, {0, 0}, 1, 1, -90, false, {10, 0}, {0, 10}},
        {{100, 100}, {0.5f, 0.5f}, 1, 1, 180, false, {100, 50}, {50, 75}},
        // Ignoring the anchor, the position places the bottom-left corner.
        {{10, 20}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {10, 20}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(engine::Size(100, 50));
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        const Vec2 got = n->getNodeToParentTransform().apply(c.local);
        EXPECT_TRUE(got.fuzzyEquals(c.expectedInParent, kEps))
            << "rotation " << c.rotation << ": got " << got.x << "," << got.y;
        // The node has no parent, so its parent space is also world space and the result can be
        // fed straight back through the inverse.
        EXPECT_TRUE(n->convertToNodeSpace(got).fuzzyEquals(c.local, kEps));
    }
}

TEST_F(NodeTest, WorldConversionsGoThroughEveryParent)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(engine::Size(10, 10));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(20, 0);
    parent->addChild(child);

    // (5, 5) is the middle of the child and thus its anchor, which sits at (20, 0) in the parent.
    // Scaled by 2 and moved by 100 this gives (140, 100).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(5, 5)).fuzzyEquals(Vec2(140, 100), kEps));
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(0, 0)).fuzzyEquals(Vec2(140, 100), kEps));
    // The AR variants measure from the anchor: 150 lies 10 world units right of it, which is 5
    // units in the child because of the parent's scale.
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(150, 100)).fuzzyEquals(Vec2(5, 0), kEps));
    // The bounding box is in the parent's (unscaled) space.
    const engine::Rect box = child->getBoundingBox();
    // The middle anchor at (20, 0) puts the 10x10 box at 20 - 5 = 15 and 0 - 5 = -5. The parent's
    // scale of 2 has no part in it.
    EXPECT_NEAR(box.getMinX(), 15.0f, kEps);
    EXPECT_NEAR(box.getMinY(), -5.0f, kEps);
    EXPECT_NEAR(box.size.width, 10.0f, kEps);
    // Moving the parent moves the child's world position (no stale cache).
    parent->setPosition(0, 0);
    // The earlier conversions may have filled a cached transform, so the same child is asked
    // again: 20 * 2 + 0 = 40.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(0, 0)).fuzzyEquals(Vec2(40, 0), kEps));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    // Switching the flag on must reach existing children at once, although the opacity was set
    // before.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The child shows 128 * 128 / 255, about 64, while its own opacity stays 128. The grandchild
    // is fully opaque itself and so shows that 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // A child added later picks up the cascaded value.
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
    // Cascading changes only the displayed colour; the child's own colour remains white.
    EXPECT_EQ(child->getColor(), engine::Color3B::WHITE);
}

TEST_F(NodeTest, ChildrenEnterAndExitWithTheRunningScene)
{
    Journal journal;
    engine::Scene* scene = engine().runScene();
    ProbeNode* parent = ProbeNode::make(&journal, "p");
    parent->addChild(ProbeNode::make(&journal, "c"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->getChildByName("c")->isRunning());
    // Entering makes two passes over the tree, parent before child in each, so c has entered
    // before p gets its enterDone. Leaving below follows the same pattern.
    EXPECT_EQ(journal, (Journal{"p.enter", "c.enter", "p.enterDone", "c.enterDone"}));
    EXPECT_EQ(parent->getScene(), scene);

    journal.clear();
    // Removal drops the scene's reference, and the checks below still use the node and its child.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (Journal{"p.exitStart", "c.exitStart", "p.exit", "c.exit"}));
    EXPECT_FALSE(parent->getChildByName("c")->isRunning());
    EXPECT_EQ(parent->getScene(), nullptr);
    parent->release();
}

// A node whose onEnter adds a sibling and removes another while its parent is entering.
class Rearranger : public Node {
public:
    static Rearranger* create() { return engine::finishCreate(new (std::nothrow) Rearranger(), [](Rearranger* n) { return n->init(); }); }
    Node* toRemove = nullptr;
    Node* added = nullptr;
    void onEnter() override
    {
        // The base call comes first, so this node is already running when it changes its parent's
        // children. The parent is then still in the middle of walking that list.
        Node::onEnter();
        if (toRemove) toRemove->removeFromParent();
        added = Node::create();
        getParent()->addChild(added);
    }
};

TEST_F(NodeTest, ChangingChildrenWhileTheyEnterIsSafe)
{
    engine::Scene* scene = engine().runScene();
    Node* parent = Node::create();
    Rearranger* first = Rearranger::create();
    Node* doomed = Node::create();
    parent->addChild(first);
    parent->addChild(doomed);
    first->toRemove = doomed;
    // Keeps the node alive once the parent has dropped it, so its state can still be checked.
    doomed->retain();

    scene->addChild(parent);
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(doomed->isRunning());  // removed before its turn came: never entered
    EXPECT_EQ(doomed->getParent(), nullptr);
    ASSERT_NE(first->added, nullptr);
    EXPECT_TRUE(first->added->isRunning());
    // Two children remain: first and the sibling it added. The added one must be running too, even
    // though it joined during the walk.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    doomed->release();
}

TEST_F(NodeTest, RemoveWithCleanupStopsTimersAndActionsWithout)
{
    engine::Scene* scene = engine().runScene();
    // With cleanup the timer is gone for good; without it the timer survives the removal but
    // stands still until the node is back in the running scene.
    struct Case {
        bool cleanup;
        bool expectScheduledAfter;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        int ticks = 0;
        n->schedule([&](float) { ++ticks; }, "tick");
        n->retain();
        n->removeFromParentAndCleanup(c.cleanup);
        EXPECT_EQ(n->isScheduled("tick"), c.expectScheduledAfter);
        engine().step(3);
        EXPECT_EQ(ticks, 0) << "a node out of the running scene is paused";
        scene->addChild(n);
        engine().step(3);
        // The three steps spent outside the scene must not be made up for later: without cleanup
        // just the three steps after the return count.
        EXPECT_EQ(ticks, c.cleanup ? 0 : 3);
        // The timer refers to ticks by reference, so the node is taken out and let go before this
        // loop pass ends.
        n->removeFromParent();
        n->release();
    }
}

TEST_F(NodeTest, ChildrenFoundByTagAndName)
{
    Node* parent = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    parent->addChild(tagged, 0, 42);
    parent->addChild(named, 0, std::string("help0"));
    EXPECT_EQ(parent->getChildByTag(42), tagged);
    EXPECT_EQ(parent->getChildByName("help0"), named);
    // The named child was added without a tag, yet the invalid tag must not find it.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    parent->removeChildByTag(42);
    parent->removeChildByName("help0");
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // A child with a parent is refused elsewhere.
    Node* other = Node::create();
    // Still usable after its removal because no frame has run and the autorelease pool has not
    // been drained.
    parent->addChild(tagged);
    other->addChild(tagged);
    // The refused call must leave the first parent in place, and the refusal shows up in the log.
    EXPECT_EQ(tagged->getParent(), parent);
    EXPECT_TRUE(engine().logContains("already has a parent"));
}

// A paused node passes its state to what it is given afterwards, and a tree paused node by
// node stops everything under it, including children that had nothing running yet.
TEST_F(NodeTest, PausedNodeKeepsWhatItIsGivenLaterPausedUntilResumed)
{
    engine::Scene* scene = engine().runScene();
    scene->setContentSize(engine::Size(800, 480));
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setContentSize(engine::Size(800, 480));
    parent->addChild(child);
    scene->addChild(parent);
    engine().step();
    // Each node is paused by its own call, while the child still has no timer, action or listener.
    // The three added below have to pick up the paused state on their own.
    for (Node* n : {parent, child}) n->pause();

    int timerTicks = 0;
    int touches = 0;
    child->schedule([&](float) { ++timerTicks; }, "tick");
    child->runAction(engine::MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // No position is checked, so any touch that reaches the listener counts; zero touches means
    // that none was delivered.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    child->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);

    engine().step(3);
    engine().tapAt(Vec2(400, 240));
    EXPECT_TRUE(child->isPaused());
    EXPECT_EQ(timerTicks, 0);
    EXPECT_EQ(touches, 0);
    // The action was accepted while paused, so the child must not have moved at all.
    EXPECT_NEAR(child->getPosition().x, 0.0f, kEps);

    for (Node* n : {parent, child}) n->resume();
    engine().step(3);
    engine().tapAt(Vec2(400, 240));
    // Three steps give three ticks, and the fourth comes with the tap. The move covers 60 units in
    // one second, so four frames of 1/60 second account for the 4 units expected below. Time spent
    // paused adds nothing to either.
    EXPECT_EQ(timerTicks, 4);
    EXPECT_EQ(touches, 1);
    EXPECT_NEAR(child->getPosition().x, 4.0f, kEps);
}

}  // namespace
