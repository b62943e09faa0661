/*
 * Checks the layout helpers against hand-computed geometry: the visible area, bounding boxes,
 * centred rows and the one-frame hold on nodes. Each test builds its own engine harness first,
 * because the helpers read the running engine's view and nodes need its autorelease pool.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/ui/LayoutUtils.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineConfig;
using testing_support::EngineHarness;

TEST(LayoutUtils, VisibleCornersOnAnUncroppedAndACroppedArea)
{
    {
        // The inner scope ends this harness before the second one starts with a different
        // resolution.
        EngineHarness harness;  // 800 x 480 frame and design: nothing cropped
        EXPECT_EQ(LayoutUtils::visibleBottomLeft(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(LayoutUtils::visibleTopRight(), engine::Vec2(800.0f, 480.0f));
        EXPECT_EQ(LayoutUtils::visibleCenter(), engine::Vec2(400.0f, 240.0f));
    }
    // No border on a frame narrower than the design crops the sides.
    EngineHarness harness(EngineConfig{{600.0f, 480.0f}, {800.0f, 480.0f},
                                       engine::ResolutionPolicy::NoBorder});
    // No-border scaling takes the larger ratio, max(600/800, 480/480) = 1, so 600 of the 800
    // design units stay visible, from x = 100 to 700. The corners below are derived from origin
    // and size, so they follow the crop.
    const engine::Vec2 origin = LayoutUtils::visibleOrigin();
    const engine::Size size = LayoutUtils::visibleSize();
    EXPECT_GT(origin.x, 0.0f);
    EXPECT_FLOAT_EQ(origin.y, 0.0f);
    EXPECT_FLOAT_EQ(size.height, 480.0f);
    EXPECT_FLOAT_EQ(origin.x + size.width / 2.0f, 400.0f);  // still centred on the design
    EXPECT_EQ(LayoutUtils::visibleTopLeft(), engine::Vec2(origin.x, 480.0f));
    EXPECT_EQ(LayoutUtils::visibleBottomRight(), engine::Vec2(origin.x + size.width, 0.0f));
    EXPECT_EQ(LayoutUtils::visibleMiddleLeft(), engine::Vec2(origin.x, 240.0f));
    EXPECT_EQ(LayoutUtils::visibleTopCenter(), engine::Vec2(400.0f, 480.0f));
    EXPECT_EQ(LayoutUtils::visibleBottomCenter(), engine::Vec2(400.0f, 0.0f));
}

TEST(LayoutUtils, BoundsOfRectanglesAndRotatedNodes)
{
    EngineHarness harness;
    // The union spans x from 0 to 15 and y from -5 to 10, hence a 15 by 15 box that starts below
    // zero.
    EXPECT_EQ(LayoutUtils::outside(engine::Rect(0, 0, 10, 10), engine::Rect(5, -5, 10, 10)),
              engine::Rect(0, -5, 15, 15));

    engine::Node* node = engine::Node::create();
    node->setContentSize({100.0f, 50.0f});
    node->setRotation(90.0f);
    // A quarter turn swaps the sides. The tolerance absorbs the rounding of sine and cosine.
    engine::Size turned = LayoutUtils::outsideSize(node);
    EXPECT_NEAR(turned.width, 50.0f, 1e-3f);
    EXPECT_NEAR(turned.height, 100.0f, 1e-3f);
    node->setRotation(45.0f);
    // At 45 degrees both sides of the bounding box are (100 + 50) x 0.7071 = 106.066.
    turned = LayoutUtils::outsideSize(node);
    EXPECT_NEAR(turned.width, 106.066f, 1e-2f);
    EXPECT_NEAR(turned.height, 106.066f, 1e-2f);
    node->setRotation(0.0f);
    node->setScale(2.0f, 3.0f);
    EXPECT_EQ(LayoutUtils::scaledSize(node), engine::Size(200.0f, 150.0f));
}

TEST(LayoutUtils, AlignCenterHPutsEachNodeAtItsCentre)
{
    EngineHarness harness;
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    a->setContentSize({20.0f, 10.0f});
    b->setContentSize({20.0f, 10.0f});
    b->setScale(2.0f);  // 40 wide
    // The null ends the argument list. The row is 20 + 10 + 40 = 70 wide and centred on x = 100,
    // so it starts at 65: a covers 65 to 85 and b covers 95 to 135, which puts their centres at 75
    // and 115. The scaled width counts, not the content width.
    LayoutUtils::alignCenterH({100.0f, 40.0f}, 10.0f, a, b, nullptr);
    EXPECT_EQ(a->getPosition(), engine::Vec2(75.0f, 40.0f));
    EXPECT_EQ(b->getPosition(), engine::Vec2(115.0f, 40.0f));
}

TEST(LayoutUtils, HeldNodesLiveToTheEndOfTheFrame)
{
    EngineHarness harness;
    engine::Scene* scene = harness.runScene();
    engine::Node* one = engine::Node::create();
    engine::Node* two = engine::Node::create();
    engine::Node* three = engine::Node::create();
    for (engine::Node* n : {one, two, three}) {
        scene->addChild(n);
    }
    harness.step();  // the creators' references are gone; only the scene holds them
    EXPECT_EQ(one->getReferenceCount(), 1u);

    // Both forms are covered: a single node, and a list closed by null. Without the hold,
    // removeFromParent below would drop the last reference and free the node.
    LayoutUtils::holdInCurrentFrame(one);
    LayoutUtils::holdInCurrentFrame(two, three, nullptr);
    for (engine::Node* n : {one, two, three}) {
        n->removeFromParent();
        EXPECT_EQ(n->getReferenceCount(), 1u);  // the holder's reference
    }
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    one->retain();  // watch one past the drain
    // Draining the pool drops the hold. Nodes two and three die here and must not be touched
    // afterwards; one survives on the retain above, so its count can still be read.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(one->getReferenceCount(), 1u);
    one->release();
}

}  // namespace
