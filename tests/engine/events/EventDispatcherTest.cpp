/*
 * Sends touches, keys and named events through the dispatcher of a running test engine and checks
 * who hears them and in what order. Touch listeners write into a journal, and comparing all of it
 * catches extra and missing calls as well as a wrong order. A touch goes to negative fixed
 * priorities, then through the scene graph from the top of the draw order down, then to positive
 * priorities. What a listener returns at the beginning decides whether it hears the later phases,
 * and a swallowing one keeps the touch from those beneath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Vec2;
using Journal = std::vector<std::string>;

class EventDispatcherTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene_ = engine().runScene();
    }

    engine::EventDispatcher* dispatcher() { return engine().director()->getEventDispatcher(); }

    // A 100x100 node at the origin of `parent`, so every such node overlaps.
    Node* square(Node* parent, const std::string& name, int z)
    {
        // With a null parent the node stays outside any scene, which one test uses on purpose. The
        // name has to be set before listen is called, because listen copies it.
        Node* n = Node::create();
        n->setName(name);
        n->setContentSize(engine::Size(100, 100));
        if (parent) parent->addChild(n, z);
        return n;
    }

    // A touch listener on `node` that journals each phase as "name.phase".
    EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow)
    {
        auto* l = EventListenerTouchOneByOne::create();
        // Copied, so the callbacks do not depend on the node when they write its name.
        const std::string name = node->getName();
        l->onTouchBegan = [this, name, claim](engine::Touch*, engine::Event*) {
            journal_.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { journal_.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { journal_.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) { journal_.push_back(name + ".cancelled"); };
        l->setSwallowTouches(swallow);
        // Tied to the node, so its place in the draw order decides when the listener is called.
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    engine::Scene* scene_ = nullptr;
    Journal journal_;
};

TEST_F(EventDispatcherTest, TouchesReachNodesFromTheTopOfTheDrawOrderDown)
{
    Node* b = square(scene_, "b", 0);
    Node* a = square(scene_, "a", 1);
    Node* c = square(scene_, "c", 1);   // same z as a, arrived later: above a
    Node* under = square(b, "under", -1);  // drawn before b
    Node* over = square(b, "over", 3);     // drawn after b, still below a and c
    // All decline the touch, so each hears only its beginning and none keeps it from the next.
    for (Node* n : {a, b, c, under, over}) listen(n, false, false);

    engine().tapAt(Vec2(50, 50));
    // The draw order is under, b, over, a, c, and touches take it backwards. The z of 3 counts
    // only among the children of b, so over stays below a with its z of 1.
    EXPECT_EQ(journal_, (Journal{"c.began", "a.began", "over.began", "b.began", "under.began"}));
}

TEST_F(EventDispatcherTest, SwallowedTouchReachesNothingBeneath)
{
    Node* bottom = square(scene_, "bottom", 0);
    Node* top = square(scene_, "top", 1);
    // Would claim the touch if it came, so its silence is due to the swallowing above.
    listen(bottom, true, false);
    listen(top, true, true);
    engine().pressAndSlideOff(top);
    EXPECT_EQ(journal_, (Journal{"top.began", "top.moved", "top.ended"}));
}

TEST_F(EventDispatcherTest, ClaimedButNotSwallowedTouchGoesOnAndEndsForEveryClaimant)
{
    Node* bottom = square(scene_, "bottom", 0);
    Node* middle = square(scene_, "middle", 1);
    Node* top = square(scene_, "top", 2);
    listen(bottom, true, false);
    listen(middle, false, false);  // declines: hears no end
    listen(top, true, false);
    engine().tap(top);
    // The decliner in the middle neither stops the touch nor hears its end; the ends go to the
    // claimants in the order they were asked.
    EXPECT_EQ(journal_, (Journal{"top.began", "middle.began", "bottom.began", "top.ended", "bottom.ended"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningSceneHearNothing)
{
    Node* detached = square(nullptr, "detached", 0);
    Node* inScene = square(scene_, "inScene", 0);
    listen(detached, true, false);
    listen(inScene, true, false);
    engine().tapAt(Vec2(50, 50));
    EXPECT_EQ(journal_, (Journal{"inScene.began", "inScene.ended"}));

    // Removed without cleanup, the listener stays but is silent until the node returns.
    journal_.clear();
    // The scene lets go of the node on removal, so this reference keeps it alive until it is added
    // again.
    inScene->retain();
    inScene->removeFromParentAndCleanup(false);
    engine().tapAt(Vec2(50, 50));
    EXPECT_TRUE(journal_.empty());
    scene_->addChild(inScene);
    inScene->release();
    engine().tapAt(Vec2(50, 50));
    EXPECT_EQ(journal_, (Journal{"inScene.began", "inScene.ended"}));

    // A scene pushed over: the one below is not running.
    journal_.clear();
    engine().director()->pushScene(engine::Scene::create());
    // Lets a frame pass so that the pushed scene is the running one before the tap.
    engine().step();
    engine().tapAt(Vec2(50, 50));
    EXPECT_TRUE(journal_.empty());
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph)
{
    Node* n = square(scene_, "node", 0);
    listen(n, false, false);
    auto fixed = [this](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            journal_.push_back(name);
            return false;
        };
        EXPECT_TRUE(dispatcher()->addEventListenerWithFixedPriority(l, priority));
    };
    fixed("after", 5);
    fixed("first", -10);
    fixed("before", -1);
    fixed("last", 50);
    // Zero is refused; the scene graph has its place there, between the negative and the positive
    // priorities.
    EXPECT_FALSE(dispatcher()->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 0));
    engine().tapAt(Vec2(50, 50));
    // Registered as 5, -10, -1, 50 but called by rising number: -10, -1, then the node, 5 and 50.
    EXPECT_EQ(journal_, (Journal{"first", "before", "node.began", "after", "last"}));
}

TEST_F(EventDispatcherTest, AddingAndRemovingListenersDuringDispatchIsSafe)
{
    Node* bottom = square(scene_, "bottom", 0);
    Node* top = square(scene_, "top", 1);
    auto* bottomListener = listen(bottom, true, false);
    Node* late = nullptr;
    auto* l = EventListenerTouchOneByOne::create();
    // This callback changes the listeners in three ways while the touch is still being handed
    // round: it removes one, adds one and frees the node it belongs to.
    l->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        journal_.push_back("top.began");
        dispatcher()->removeEventListener(bottomListener);  // beneath: must hear nothing now
        // Lies above top, yet the touch under way must not reach it.
        late = square(scene_, "late", 2);
        listen(late, false, false);                         // hears from the next touch on
        top->removeFromParent();                            // frees the node holding this listener
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    engine().step();  // the pool's reference on `top` is gone: the scene's is the last
    engine().tapAt(Vec2(50, 50));
    EXPECT_EQ(journal_, (Journal{"top.began"}));

    journal_.clear();
    engine().tapAt(Vec2(50, 50));
    // The only listener left is the late one; it declines, so no end follows.
    EXPECT_EQ(journal_, (Journal{"late.began"}));
}

TEST_F(EventDispatcherTest, KeyboardListenersHearPressAndReleaseWithTheEngineCodes)
{
    Node* n = square(scene_, "n", 0);
    auto* keys = engine::EventListenerKeyboard::create();
    std::vector<std::pair<int, bool>> heard;
    keys->onKeyPressed = [&](engine::KeyCode k, engine::Event*) { heard.emplace_back(int(k), true); };
    keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { heard.emplace_back(int(k), false); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, n);
    engine().pressKey(engine::KeyCode::Back);
    engine().releaseKey(engine::KeyCode::Back);
    // A release with no press before it is delivered all the same.
    engine().releaseKey(engine::KeyCode::Backspace);
    // Plain numbers pin the codes themselves, 6 for Back and 7 for Backspace, so renumbering them
    // fails here.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}, {7, false}}));
}

TEST_F(EventDispatcherTest, CustomEventsByNameCarryUserData)
{
    int payload = 41;
    std::vector<std::string> heard;
    dispatcher()->addCustomEventListener("score", [&](engine::EventCustom* e) {
        heard.push_back(e->getEventName());
        // The pointer leads to the caller's own int, so the increment shows in payload once the
        // dispatch returns: 41 becomes 42.
        ++*static_cast<int*>(e->getUserData());
    });
    engine::EventListenerCustom* other =
        dispatcher()->addCustomEventListener("other", [&](engine::EventCustom*) { heard.push_back("other"); });
    ASSERT_NE(other, nullptr);
    dispatcher()->dispatchCustomEvent("score", &payload);
    EXPECT_EQ(payload, 42);
    EXPECT_EQ(heard, (std::vector<std::string>{"score"}));
    dispatcher()->removeCustomEventListeners("score");
    dispatcher()->dispatchCustomEvent("score", &payload);
    dispatcher()->dispatchCustomEvent("other");
    // The second score event found no listener, or payload would be 43.
    EXPECT_EQ(payload, 42);
    EXPECT_EQ(heard, (std::vector<std::string>{"score", "other"}));
}

TEST_F(EventDispatcherTest, TouchLocationsAreInDesignCoordinates)
{
    Vec2 start, end;
    Node* n = square(scene_, "n", 0);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        start = t->getLocation();
        return true;
    };
    l->onTouchEnded = [&](engine::Touch* t, engine::Event*) { end = t->getLocation(); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    // Frame pixels, origin top-left: (0, 479) is one pixel above the bottom-left corner.
    engine().view()->handleTouchBegin(1, 10.0f, 470.0f);
    engine().view()->handleTouchEnd(1, 10.0f, 470.0f);
    engine().step();
    // On a frame 480 high, 470 from the top is 10 from the bottom; x stays at 10.
    EXPECT_TRUE(start.fuzzyEquals(Vec2(10, 10), 1e-3f));
    EXPECT_TRUE(end.fuzzyEquals(Vec2(10, 10), 1e-3f));
}

}  // namespace

namespace {

// The harness's tap goes through frame pixels: on a scaled frame it must still land on
// the node's centre.
TEST(EventDispatcherScaled, TapLandsOnTheNodeCentreOnAScaledFrame)
{
    for (auto policy : {engine::ResolutionPolicy::FixedWidth, engine::ResolutionPolicy::FixedHeight,
                        engine::ResolutionPolicy::NoBorder, engine::ResolutionPolicy::ShowAll}) {
        // The sizes differ in shape, 1280 / 800 = 1.6 but 720 / 480 = 1.5, so the policies cannot
        // all fit them with the same scale.
        testing_support::EngineHarness harness({{1280, 720}, {800, 480}, policy});
        engine::Scene* scene = harness.runScene();
        Node* target = Node::create();
        target->setContentSize(engine::Size(50, 50));
        target->setPosition(600, 300);
        scene->addChild(target);
        // Starts outside the node, so a tap that is never heard fails the check.
        Vec2 heard(-1, -1);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
            heard = target->convertToNodeSpace(t->getLocation());
            return true;
        };
        harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, target);
        harness.tap(target);
        // The centre of a 50 by 50 node is (25, 25) in its own space, whatever the scale. The half
        // unit of slack allows for the trip through frame pixels.
        EXPECT_TRUE(heard.fuzzyEquals(Vec2(25, 25), 0.5f)) << int(policy) << ": " << heard.x << "," << heard.y;
    }
}

}  // namespace
