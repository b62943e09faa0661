/*
 * Draws sprites made from small alpha patterns and checks what the collision helper says about
 * them: whether opaque pixels meet, and how high a column is opaque. The helper is one shared
 * instance, destroyed after each test. Its answers come from drawing, so the tests also check that
 * a sprite's position, program and blending are put back, and that a question asked while another
 * render texture is open gets no answer.
 */
#include "framework/ui/PixelCollision.h"

#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/ui/CollisionFixture.h"

namespace {

using engine::Vec2;

class PixelCollisionTest : public CollisionFixture {
protected:
    void TearDown() override
    {
        // Must come before the base TearDown, which ends the engine and shuts down EGL: the helper
        // holds a render texture, and that needs a live GL context to be released.
        PixelCollision::destroyInstance();
        CollisionFixture::TearDown();
    }
    static PixelCollision* collision() { return PixelCollision::getInstance(); }

    // The top-left pixel of the helper's render texture.
    engine::Color4B texturePixel()
    {
        engine::Image* image = collision()->getRenderTexture()->newImage();
        EXPECT_NE(image, nullptr);
        const std::uint8_t* p = image ? image->getData() : nullptr;
        return p ? engine::Color4B(p[0], p[1], p[2], p[3]) : engine::Color4B();
    }
};

TEST_F(PixelCollisionTest, BoxesApartOrAskedWithoutPixelAccuracyAreNeverDrawn)
{
    engine::Sprite* a = addSprite(16, 16, opaque(), Vec2(10, 10));
    engine::Sprite* b = addSprite(16, 16, opaque(), Vec2(40, 10));
    engine::Sprite* c = addSprite(16, 16, opaque(), Vec2(20, 20));
    ASSERT_NE(collision()->getRenderTexture(), nullptr);
    collision()->getRenderTexture()->clear(1, 1, 1, 1);  // a mark that a pixel test would clear

    EXPECT_FALSE(collision()->collidesWithSprite(a, b));
    EXPECT_TRUE(collision()->collidesWithSprite(a, c, false));
    EXPECT_EQ(texturePixel(), engine::Color4B(255, 255, 255, 255));

    EXPECT_TRUE(collision()->collidesWithSprite(a, c));
    EXPECT_EQ(texturePixel().a, 0);  // this one drew
}

TEST_F(PixelCollisionTest, OpaquePartsCollideAndFaintOrTransparentOnesDoNot)
{
    // Alpha 50 counts against an opaque pixel but not against another faint one. With the second
    // sprite at x 36 the boxes share 36 to 52, which is columns 16 to 31 of faintRight and 0 to 15
    // of faintLeft: 50 on both sides, so no collision.
    const AlphaAt faintRight = [](int x, int) -> std::uint8_t { return x < 16 ? 255 : 50; };
    const AlphaAt faintLeft = [](int x, int) -> std::uint8_t { return x < 16 ? 50 : 255; };
    const AlphaAt emptyRight = [](int x, int) -> std::uint8_t { return x < 16 ? 255 : 0; };
    struct Case {
        const char* what;
        AlphaAt first, second;
        Vec2 secondAt;    // the first is at (20, 20)
        Vec2 parentAt;    // both in a layer there
        float globalZ;
        bool collide;
    };
    // The first sprite covers x 20 to 52. A second one at 51 shares a single column, and one at 40
    // meets only columns 20 to 31 of emptyRight, which are transparent.
    const Case cases[] = {
        {"opaque, overlapping by a quarter", opaque(), opaque(), {36, 36}, {0, 0}, 0, true},
        {"opaque, one column", opaque(), opaque(), {51, 20}, {0, 0}, 0, true},
        {"only alpha 50 meets alpha 50", faintRight, faintLeft, {36, 20}, {0, 0}, 0, false},
        {"alpha 50 meets opaque", faintRight, opaque(), {44, 20}, {0, 0}, 0, true},
        {"only a transparent part overlaps", emptyRight, opaque(), {40, 20}, {0, 0}, 0, false},
        {"in an offset layer", opaque(), opaque(), {36, 36}, {50, 30}, 0, true},
        {"transparent part, offset layer", emptyRight, opaque(), {40, 20}, {50, 30}, 0, false},
        {"drawn above the default z", opaque(), opaque(), {36, 36}, {0, 0}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Layer* layer = engine::Layer::create();
        layer->setPosition(c.parentAt);
        scene->addChild(layer);
        engine::Sprite* s1 = addSprite(32, 32, c.first, Vec2(20, 20), layer);
        engine::Sprite* s2 = addSprite(32, 32, c.second, c.secondAt, layer);
        s1->setGlobalZOrder(c.globalZ);
        s2->setGlobalZOrder(c.globalZ);
        EXPECT_EQ(collision()->collidesWithSprite(s1, s2), c.collide);
        // The answer must not depend on which sprite comes first.
        EXPECT_EQ(collision()->collidesWithSprite(s2, s1), c.collide);
        layer->removeFromParent();
    }
}

TEST_F(PixelCollisionTest, AfterATestTheSpritesAreAsBefore)
{
    engine::Sprite* plain = addSprite(32, 32, opaque(), Vec2(20, 20));
    engine::Sprite* tinted = addSprite(32, 32, opaque(), Vec2(36, 36));
    tinted->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    ASSERT_TRUE(collision()->collidesWithSprite(plain, tinted));
    EXPECT_EQ(plain->getPosition(), Vec2(20, 20));
    EXPECT_EQ(tinted->getPosition(), Vec2(36, 36));
    EXPECT_EQ(plain->getGLProgram(), nullptr);  // the renderer's position-texture-colour program
    EXPECT_EQ(plain->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(tinted->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(framePixel(25, 25), engine::Color4B(255, 255, 255, 255));  // drawn white again

    // Against itself: the look kept first comes back.
    EXPECT_TRUE(collision()->collidesWithSprite(plain, plain));
    EXPECT_EQ(plain->getGLProgram(), nullptr);
    EXPECT_EQ(plain->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(PixelCollisionTest, APointIsOpaqueOnlyWhereTheSpriteIs)
{
    // A ring: transparent from 8 to 24 in both directions.
    const AlphaAt ring = [](int x, int y) -> std::uint8_t { return x >= 8 && x < 24 && y >= 8 && y < 24 ? 0 : 255; };
    engine::Layer* layer = engine::Layer::create();
    // The offset tells the layer's space from the window's. Taken as a window point, (12, 12)
    // would be (-18, -8) in the layer and miss the sprite, yet it has to hit.
    layer->setPosition(Vec2(30, 20));
    scene->addChild(layer);
    engine::Sprite* sprite = addSprite(32, 32, ring, Vec2(10, 10), layer);
    struct Case {
        Vec2 point;  // in the layer's space
        bool opaque;
    };
    // In the layer the sprite covers 10 to 42 and its hole 18 to 34. So (26, 26) is in the hole,
    // 41.5 is in the last column, and 5 and 50 are outside the box.
    const Case cases[] = {{{26, 26}, false}, {{12, 12}, true}, {{40, 40}, true}, {{41.5f, 26}, true},
                          {{5, 5}, false},   {{50, 26}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(collision()->collidesWithPoint(sprite, c.point), c.opaque) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 10));
    EXPECT_EQ(framePixel(30 + 12, 20 + 12), engine::Color4B(255, 255, 255, 255));  // all channels written again
}

TEST_F(PixelCollisionTest, TheFloorIsTheTopmostOpaqueRowOfAColumn)
{
    // Column x is opaque up to a height of heights[x] rows from the bottom.
    static const int heights[16] = {0, 1, 20, 32, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // y counts from the top, so 31 - y is the row from the bottom. A height of 20 makes rows 0 to
    // 19 opaque and the floor 19; a height of 0 leaves no opaque row and gives -1.
    const AlphaAt steps = [](int x, int y) -> std::uint8_t { return (31 - y) < heights[x] ? 255 : 0; };
    engine::Sprite* sprite = addSprite(16, 32, steps, Vec2(30, 40));
    struct Case {
        int column;
        float floor;
    };
    for (const Case& c : {Case{0, -1}, Case{1, 0}, Case{2, 19}, Case{3, 31}, Case{4, 6}}) {
        EXPECT_EQ(collision()->getFloorY(sprite, 30.0f + c.column + 0.5f), c.floor) << "column " << c.column;
    }
    // A sprite half below the window: rows still count from the bottom of its box.
    sprite->setPosition(Vec2(30, -10));
    // Rows 0 to 9 are now below the window. Column 2 reaches row 19, at window y 9, and can be
    // read; column 4 ends at row 6, at y -4, so nothing of it is seen.
    EXPECT_EQ(collision()->getFloorY(sprite, 32.5f), 19);
    EXPECT_EQ(collision()->getFloorY(sprite, 34.5f), -1);  // opaque only below the window
}

// Under a scaled or moved parent the whole column is read and the floor comes back in the
// parent's units, as the box and x are given: the same rows as in an unscaled scene.
TEST_F(PixelCollisionTest, TheFloorIsInTheParentsUnitsUnderAScaledOrMovedParent)
{
    static const int heights[8] = {0, 1, 20, 32, 7, 0, 0, 0};
    const AlphaAt steps = [](int x, int y) -> std::uint8_t { return (31 - y) < heights[x] ? 255 : 0; };
    struct Parent {
        const char* what;
        Vec2 at;
        float scaleX, scaleY;
    };
    // With each parent the sprite stays inside the window's height of 96, as rows outside cannot
    // be read: the tallest case ends at (3 + 32) * 2.5 = 87.5.
    const Parent parents[] = {
        {"in place", {0, 0}, 1, 1},
        {"moved", {37, 21}, 1, 1},
        {"scaled by 2", {0, 0}, 2, 2},
        {"scaled by 2 and moved", {-15, 7}, 2, 2},
        {"taller only", {10, 0}, 1, 2.5f},
    };
    struct Case {
        int column;
        float floor;
    };
    for (const Parent& p : parents) {
        SCOPED_TRACE(p.what);
        engine::Node* layer = engine::Node::create();  // scaled about its origin
        layer->setPosition(p.at);
        layer->setScaleX(p.scaleX);
        layer->setScaleY(p.scaleY);
        scene->addChild(layer);
        engine::Sprite* sprite = addSprite(8, 32, steps, Vec2(20, 3), layer);
        for (const Case& c : {Case{0, -1}, Case{1, 0}, Case{2, 19}, Case{3, 31}, Case{4, 6}}) {
            // Scaled by 2 in place, column 2 is asked at 22.5 and drawn at window x 45, and its 20
            // opaque rows fill 40 pixels; the floor is still 19, not 39.
            EXPECT_EQ(collision()->getFloorY(sprite, 20.0f + c.column + 0.5f), c.floor) << "column " << c.column;
        }
        EXPECT_EQ(sprite->getPosition(), Vec2(20, 3));
        layer->removeFromParent();
    }
}

TEST_F(PixelCollisionTest, TheIntersectionContainsTheOverlapInPixels)
{
    struct Case {
        engine::Rect a, b, expected;
    };
    // The result must contain the overlap but may be larger when one box lies within the other's
    // range. In the third case the overlap is {15, 12, 5, 3} and the result {15, 10, 15, 5}.
    const Case cases[] = {
        {{10, 10, 20, 20}, {20, 15, 20, 20}, {20, 15, 10, 15}},
        {{10, 10, 20, 20}, {0, 0, 40, 40}, {0, 0, 30, 30}},
        {{10, 10, 20, 20}, {15, 12, 5, 3}, {15, 10, 15, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collision()->getIntersection(c.a, c.b), c.expected);
    }
    engine::Director::getInstance()->setContentScaleFactor(2.0f);
    EXPECT_EQ(collision()->getIntersection(cases[0].a, cases[0].b), engine::Rect(40, 30, 20, 30));
    engine::Director::getInstance()->setContentScaleFactor(1.0f);

    PixelCollision::PixelReaderNode* reader = PixelCollision::PixelReaderNode::create(Vec2(0, 0));
    // Four bytes a pixel: a new reader holds one pixel, 4 x 4 needs 64 bytes and 5 x 5 needs 100.
    EXPECT_EQ(reader->getBufferSize(), 4u);
    reader->setReadSize(engine::Size(4, 4));
    EXPECT_EQ(reader->getBufferSize(), 64u);
    const std::uint8_t* buffer = reader->getBuffer();
    reader->setReadSize(engine::Size(2, 3));
    // 2 x 3 needs 24 bytes and fits into the 64 already there, so the buffer can be larger than
    // the read size asks for.
    EXPECT_EQ(reader->getBuffer(), buffer);  // smaller: kept
    EXPECT_EQ(reader->getReadSize(), engine::Size(2, 3));
    reader->setReadSize(engine::Size(5, 5));
    EXPECT_EQ(reader->getBufferSize(), 100u);
}

TEST_F(PixelCollisionTest, InsideAnotherRenderTexturesPassNothingIsAnsweredAndItIsLogged)
{
    engine::Sprite* a = addSprite(32, 32, opaque(), Vec2(20, 20));
    engine::Sprite* b = addSprite(32, 32, opaque(), Vec2(36, 36));
    engine::RenderTexture* other = engine::RenderTexture::create(16, 16);
    other->begin();  // its queue runs only when it ends: no pixels could be read before
    // These sprites do collide, as the last check shows, so false here means that no answer could
    // be given, not that they are apart.
    EXPECT_FALSE(collision()->collidesWithSprite(a, b));
    EXPECT_FALSE(collision()->collidesWithPoint(a, Vec2(30, 30)));
    other->end();
    EXPECT_TRUE(harness_->logContains("PixelCollision: not while the scene or a render texture is drawn"));
    EXPECT_TRUE(collision()->collidesWithSprite(a, b));
}

}  // namespace
