/*
 * Checks the sprite collision helper with really drawn pixels, and the rectangle it works out for
 * two overlapping boxes. The helper is a singleton owning a render texture, so it must be released
 * while the fixture's GL backend is still up. Its pixel test must also leave the sprites drawing
 * as they did before.
 */
#include "framework/ui/CollisionDetection.h"

#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "framework/ui/CollisionFixture.h"

namespace {

using engine::Vec2;

class CollisionDetectionTest : public CollisionFixture {
protected:
    // The base TearDown shuts the GL backend down, so the singleton and its render texture have to
    // go first.
    void TearDown() override
    {
        CollisionDetection::releaseInstance();
        CollisionFixture::TearDown();
    }
    static CollisionDetection* collision() { return CollisionDetection::getInstance(); }
};

TEST_F(CollisionDetectionTest, PixelsCollideWhereBothSpritesPaintedAndBoxesDecideTheRest)
{
    // Columns 0 to 15 are opaque and 16 to 31 are clear.
    const AlphaAt emptyRight = [](int x, int) -> std::uint8_t { return x < 16 ? 255 : 0; };
    const AlphaAt faint = [](int, int) -> std::uint8_t { return 50; };
    struct Case {
        const char* what;
        AlphaAt first, second;
        Vec2 secondAt;  // the first is at (20, 20)
        bool pixelAccuracy;
        bool collide;
    };
    // The first sprite spans 20 to 52 on both axes. In the fourth case it is opaque only up to x =
    // 36 while the second begins at 40, so the boxes overlap but no painted pixels do.
    const Case cases[] = {
        {"boxes apart", opaque(), opaque(), {60, 20}, true, false},
        {"boxes overlap, no pixel test", emptyRight, opaque(), {40, 20}, false, true},
        {"opaque parts overlap", opaque(), opaque(), {36, 36}, true, true},
        {"only a transparent part overlaps", emptyRight, opaque(), {40, 20}, true, false},
        {"faint parts still paint", faint, faint, {36, 36}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Layer* layer = engine::Layer::create();
        // The offset makes layer coordinates differ from world coordinates, so the pixel test also
        // runs under a moved parent.
        layer->setPosition(Vec2(30, 10));
        scene->addChild(layer);
        engine::Sprite* s1 = addSprite(32, 32, c.first, Vec2(20, 20), layer);
        engine::Sprite* s2 = addSprite(32, 32, c.second, c.secondAt, layer);
        EXPECT_EQ(collision()->areSpritesCollision(s1, s2, c.pixelAccuracy), c.collide);
        EXPECT_EQ(collision()->areSpritesCollision(s2, s1, c.pixelAccuracy), c.collide);
        // Each sprite has its own program and blending again, and draws as before.
        for (engine::Sprite* s : {s1, s2}) {
            EXPECT_EQ(s->getGLProgram(), nullptr);
            EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
        }
        EXPECT_EQ(s1->getPosition(), Vec2(20, 20));
        // The first sprite's corner is at world (50, 30), so pixel (52, 32) is texel column 2, two
        // rows up from the bottom: row 31 - 2 = 29 counted from the top.
        EXPECT_EQ(framePixel(30 + 22, 10 + 22).b, c.first(2, 29));  // white where opaque
        layer->removeFromParent();
    }
}

TEST_F(CollisionDetectionTest, TheIntersectionRectContainsTheOverlap)
{
    struct Case {
        engine::Rect a, b, expected;
    };
    // The result may be larger than the true overlap. In the last row the boxes share x 15 to 20,
    // but the expected rectangle runs from 15 to 30.
    const Case cases[] = {
        {{10, 10, 20, 20}, {20, 15, 20, 20}, {20, 15, 10, 15}},  // b to the right
        {{20, 10, 20, 20}, {10, 15, 20, 20}, {20, 15, 20, 15}},  // a to the right: a's whole width
        {{10, 10, 20, 20}, {0, 0, 40, 40}, {10, 0, 20, 30}},
        {{10, 10, 20, 20}, {15, 12, 5, 3}, {15, 10, 15, 5}},
    };
    for (const Case& c : cases) {
        const engine::Rect r = collision()->getIntersectionRect(c.a, c.b);
        EXPECT_EQ(r, c.expected);
        const float minX = std::max(c.a.getMinX(), c.b.getMinX());
        const float maxX = std::min(c.a.getMaxX(), c.b.getMaxX());
        EXPECT_TRUE(r.getMinX() <= minX && r.getMaxX() >= maxX);
    }
    ASSERT_NE(collision()->getRenderTexture(), nullptr);
    EXPECT_EQ(collision()->getRenderTexture()->getContentSize(), engine::Size(kWidth, kHeight));
    EXPECT_EQ(collision()->getRenderTexture()->getPosition(), Vec2(kWidth / 2, kHeight / 2));
    CollisionDetection::releaseInstance();
    EXPECT_NE(collision(), nullptr);  // made again on the next use
}

}  // namespace
