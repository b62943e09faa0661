#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EglFixture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

using RendererTest = EglFixture;

// 2x2: red, green on top; yellow, white below.
Texture2D* quadrants()
{
    // At scale 10 each texel becomes a 10 x 10 block: centred on (40, 30), the red one covers x
    // 30..40 and y 30..40.
    return makeTexture({255, 0, 0, 255, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255, 255}, 2, 2);
}

Sprite* spriteAt(Texture2D* texture, float x, float y, float scale)
{
    Sprite* sprite = Sprite::createWithTexture(texture);
    // The position is the centre, so the sprite reaches half its scaled size each way: a 4-pixel
    // texture at scale 5 on (40, 30) covers x 30..50 and y 20..40.
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    return sprite;
}

TEST_F(RendererTest, LayerColorAndSpritesRenderTheExpectedPixels)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    scene->addChild(spriteAt(quadrants(), 40, 30, 10));  // covers x 30..50, y 20..40

    Sprite* faded = spriteAt(solidTexture(Color4B::WHITE), 10, 50, 2);  // x 6..14, y 46..54
    faded->setOpacity(128);
    scene->addChild(faded);
    Sprite* tinted = spriteAt(solidTexture(Color4B::WHITE), 70, 50, 2);
    tinted->setColor(Color3B(255, 0, 0));
    scene->addChild(tinted);
    // Added last so that it blends over the blue background already drawn.
    LayerColor* half = LayerColor::create(Color4B(0, 255, 0, 128), 10, 10);
    half->setPosition(0, 0);
    scene->addChild(half);
    show(scene);

    EXPECT_EQ(pixel(35, 35), Color4B(255, 0, 0, 255));    // image top-left, drawn top-left
    EXPECT_EQ(pixel(45, 35), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixel(35, 25), Color4B(255, 255, 0, 255));
    EXPECT_EQ(pixel(45, 25), Color4B(255, 255, 255, 255));
    EXPECT_EQ(pixel(60, 10), Color4B(0, 0, 255, 255));    // background layer
    // White at opacity 128 adds 128 to each channel and keeps 127/255 of the blue: 128, 128, 255.
    // The tolerance allows for rounding in the blend.
    EXPECT_TRUE(colorNear(pixel(10, 50), Color4B(128, 128, 255, 255), 2));
    EXPECT_EQ(pixel(70, 50), Color4B(255, 0, 0, 255));
    EXPECT_TRUE(colorNear(pixel(5, 5), Color4B(0, 128, 127, 255), 2));
}

// Textures a..i; '+' is texture a with additive blending; '#' a plain colour quad; 'L'
// texture b scaled to cover a third of the frame.
Scene* batchScene(const std::string& order, const std::vector<Texture2D*>& textures)
{
    Scene* scene = Scene::create();
    // Steps of 7 keep the small quads apart: sprites are 4 wide and plain quads 6. Ten characters
    // put the last centre at 5 + 9 * 7 = 68, still inside the 80-wide frame.
    float x = 5;
    for (char c : order) {
        if (c == '#') {
            LayerColor* layer = LayerColor::create(Color4B(40, 90, 200, 255), 6, 6);
            layer->setPosition(x - 3, 27);
            scene->addChild(layer);
        } else {
            // 'c' - 'a' gives 2, the third texture; the nine textures passed in allow letters up
            // to 'i'.
            const int index = c == '+' ? 0 : c == 'L' ? 1 : c - 'a';
            Sprite* sprite = spriteAt(textures[static_cast<std::size_t>(index)], x, 30, c == 'L' ? 10.0f : 1.0f);
            if (c == '+') sprite->setBlendFunc(BlendFunc::ADDITIVE);
            scene->addChild(sprite);
        }
        x += 7;
    }
    return scene;
}

TEST_F(RendererTest, ConsecutiveQuadsOfTheBuiltInProgramsShareADrawCallAcrossTextures)
{
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 9; ++i) {
        textures.push_back(solidTexture(Color4B(uint8_t(25 * i), uint8_t(255 - 20 * i), 60, 255)));
        textures.back()->retain();  // used across frames, which drain the autorelease pool
    }
    show(Scene::create());
    Renderer* renderer = Renderer::getInstance();
    const unsigned units = unsigned(renderer->getBatchTextureUnits());
    // The expected counts put textures a and b in one call, which takes at least two units.
    ASSERT_GE(units, 2u) << "the driver offers one texture unit";
    // In "aa+aa" the change of blend mode splits the quads into aa, + and aa with or without
    // batching. In "abLab" batching gives ab, L, ab; without it the large quad joins the b before
    // it, giving a, bL, a, b. The nine-texture case rounds up: with 8 units it takes (9 + 7) / 8 =
    // 2 calls.
    const struct {
        const char* order;
        unsigned batched;  // draw calls with several textures per call
        unsigned single;   // and with one
    } cases[] = {
        {"aaaaaaaaaa", 1, 1},
        {"aaaaabbbbb", 1, 2},
        {"abab", 1, 4},
        {"a#b#a", 1, 5},
        {"aa+aa", 3, 3},
        {"abLab", 3, 4},  // a large quad draws with the one-texture program, never shared
        {"abcdefghi", (9 + units - 1) / units, 9},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        for (bool batching : {true, false}) {
            renderer->setMultiTextureBatching(batching);
            show(batchScene(c.order, textures));
            EXPECT_EQ(renderer->getDrawCallCount(), batching ? c.batched : c.single) << c.order << " " << batching;
            // One quad per character, however the quads are grouped into calls.
            EXPECT_EQ(renderer->getDrawnQuadCount(), std::string(c.order).size()) << c.order;
        }
    }
    // The switch sits on the shared renderer, so it is left on again after the loop ends with it
    // off.
    renderer->setMultiTextureBatching(true);
    for (Texture2D* t : textures) t->release();
}

// One draw call covers at most the quads its index table indexes (16,384); the next quad
// of the same texture starts a second call, with and without shared-texture batching.
TEST_F(RendererTest, QuadsBeyondTheIndexTableOfOneCallStartAnotherCall)
{
    Texture2D* texture = solidTexture(Color4B(200, 40, 40, 255));
    texture->retain();  // used across frames, which drain the autorelease pool
    Renderer* renderer = Renderer::getInstance();
    const struct {
        unsigned quads;
        unsigned calls;
    } cases[] = {{16384, 1}, {16385, 2}, {2 * 16384 + 1, 3}};
    for (const auto& c : cases) {
        for (bool batching : {true, false}) {
            SCOPED_TRACE(std::to_string(c.quads) + (batching ? " shared" : " one texture per call"));
            renderer->setMultiTextureBatching(batching);
            Scene* scene = Scene::create();
            for (unsigned i = 0; i < c.quads; ++i) scene->addChild(spriteAt(texture, 5.0f + float(i % 64), 30, 1));
            show(scene);
            EXPECT_EQ(renderer->getDrawnQuadCount(), c.quads);
            EXPECT_EQ(renderer->getDrawCallCount(), c.calls);
        }
    }
    renderer->setMultiTextureBatching(true);
    texture->release();
}

// Every pixel is the same whether quads of different textures share calls or not.
TEST_F(RendererTest, SharedDrawCallsDrawTheSamePixelsAsOneTexturePerCall)
{
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 9; ++i) {
        std::vector<std::uint8_t> rgba;
        for (int p = 0; p < 16; ++p) {
            // Green depends on the texture and red on the pixel, so a quad drawn with the wrong
            // texture or the wrong coordinates changes the frame. The largest values, 255, 224,
            // 255 and 240, all fit in a byte.
            rgba.insert(rgba.end(), {uint8_t(17 * p), uint8_t(28 * i), uint8_t(255 - 15 * p), uint8_t(120 + 15 * (p % 9))});
        }
        textures.push_back(makeTexture(rgba, 4, 4));
        textures.back()->retain();
    }
    // Everything in the scene is computed from i, so both calls build the same picture and only
    // the batching switch differs.
    auto capture = [&](bool batching) {
        Renderer::getInstance()->setMultiTextureBatching(batching);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(30, 30, 30, 255), kWidth, kHeight));
        for (int i = 0; i < 60; ++i) {
            // Stepping by 7 modulo 9 gives textures 0, 7, 5, 3 and so on, so neighbouring sprites
            // never share one and batching has something to join.
            Sprite* sprite = spriteAt(textures[std::size_t(i * 7 % 9)], float(i % 10) * 8 + 4, float(i / 10) * 9 + 5,
                                      1.5f + float(i % 3) * 0.5f);
            sprite->setRotation(float(i * 13));
            sprite->setOpacity(uint8_t(140 + i));
            if (i % 11 == 0) sprite->setBlendFunc(BlendFunc::ADDITIVE);
            scene->addChild(sprite);
            if (i % 8 == 0) {
                LayerColor* layer = LayerColor::create(Color4B(200, 60, uint8_t(3 * i), 150), 5, 5);
                layer->setPosition(float(i % 10) * 8, float(i / 10) * 9);
                scene->addChild(layer);
            }
        }
        show(scene);
        std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
        EXPECT_TRUE(Renderer::getInstance()->readPixels(0, 0, kWidth, kHeight, pixels.data()));
        return std::make_pair(pixels, Renderer::getInstance()->getDrawCallCount());
    };
    const auto single = capture(false);
    const auto batched = capture(true);
    Renderer::getInstance()->setMultiTextureBatching(true);
    // Without fewer calls in the batched run, equal pixels would say nothing about sharing.
    EXPECT_LT(batched.second, single.second);
    EXPECT_TRUE(batched.first == single.first) << "the shared draw calls changed pixels";
    for (Texture2D* t : textures) t->release();
}

TEST_F(RendererTest, GlobalZOrderSortsCommandsAndCustomCommandsRunInTheirPlace)
{
    Scene* scene = Scene::create();
    Sprite* red = spriteAt(solidTexture(Color4B(255, 0, 0, 255)), 40, 30, 5);
    Sprite* green = spriteAt(solidTexture(Color4B(0, 255, 0, 255)), 40, 30, 5);
    // Both sprites cover the same area, so the pixel shows whichever was drawn last; green keeps
    // the default z of 0.
    red->setGlobalZOrder(1.0f);  // added first, drawn last
    scene->addChild(red);
    scene->addChild(green);
    show(scene);
    EXPECT_EQ(pixel(40, 30), Color4B(255, 0, 0, 255));

    // Custom commands run between the quads around them, in z order.
    std::vector<std::string> order;
    Renderer* renderer = Renderer::getInstance();
    renderer->addCustomCommand(2.0f, [&] { order.push_back("z2"); });
    renderer->addCustomCommand(-1.0f, [&] { order.push_back("z-1"); });
    renderer->addCustomCommand(0.0f, [&] { order.push_back("z0"); });
    // The commands were queued as 2, -1, 0 and run inside this call, while the captured order is
    // still in scope.
    renderer->render();
    EXPECT_EQ(order, (std::vector<std::string>{"z-1", "z0", "z2"}));
}

TEST_F(RendererTest, RotatedFramesShowUprightAndFlipsMirror)
{
    // Upright picture 1 wide x 2 high: red above blue. Stored turned clockwise it is
    // 2 wide x 1 high: blue on the left, red on the right.
    Texture2D* stored = makeTexture({0, 0, 255, 255, 255, 0, 0, 255}, 2, 1);
    // The rectangle gives the upright size, 1 x 2, although the stored texture is 2 x 1; the last
    // argument marks the frame as turned. Turning it back anticlockwise brings the stored right
    // end, red, to the top.
    Sprite* sprite = Sprite::createWithTexture(stored, Rect(0, 0, 1, 2), true);
    sprite->setPosition(20, 30);
    sprite->setScale(10);  // x 15..25, y 20..40
    Sprite* flipped = Sprite::createWithTexture(quadrants());
    flipped->setPosition(60, 30);
    flipped->setScale(10);  // x 50..70, y 20..40
    flipped->setFlippedX(true);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    scene->addChild(flipped);
    show(scene);
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2));
    EXPECT_EQ(pixel(20, 35), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(20, 25), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(55, 35), Color4B(0, 255, 0, 255));  // green now on the left
    EXPECT_EQ(pixel(65, 35), Color4B(255, 0, 0, 255));

    flipped->setFlippedX(false);
    flipped->setFlippedY(true);
    // The running scene is drawn again with the new flips, so no new scene is needed.
    frame();
    EXPECT_EQ(pixel(55, 35), Color4B(255, 255, 0, 255));  // bottom row now on top
}

TEST_F(RendererTest, ClipRectsLimitDrawingToTheirUnionAndNest)
{
    Scene* scene = Scene::create();
    Renderer* renderer = Renderer::getInstance();
    // 4 pixels at scale 20 make an 80 x 80 square around the centre: x 0..80 and y -10..70.
    Sprite* fill = spriteAt(solidTexture(Color4B(255, 0, 0, 255)), 40, 30, 20);  // whole frame
    scene->addChild(fill);
    show(scene);
    // The frame is still red from show; black makes the places the clips keep out visible.
    renderer->clearTarget(Color4F(0, 0, 0, 1));
    renderer->pushClipRects({Rect(0, 0, 20, 20), Rect(10, 10, 20, 20)});
    fill->visit(renderer, AffineTransform::IDENTITY, 0);
    // The nested clip only narrows the outer one: x 25..65 meets the two outer rectangles just at
    // x 25..30, y 10..30. That is why (27, 27) turns green while (35, 5), inside this rectangle
    // alone, stays black.
    renderer->pushClipRects({Rect(25, 0, 40, 60)});
    Sprite* green = spriteAt(solidTexture(Color4B(0, 255, 0, 255)), 40, 30, 20);
    green->visit(renderer, AffineTransform::IDENTITY, 0);
    // Each push needs its own pop before render, inner clip first, or the clip would carry over to
    // later drawing.
    renderer->popClip();
    renderer->popClip();
    renderer->render();
    EXPECT_EQ(pixel(5, 5), Color4B(255, 0, 0, 255));    // first rect
    EXPECT_EQ(pixel(15, 15), Color4B(255, 0, 0, 255));  // overlap of both
    EXPECT_EQ(pixel(27, 27), Color4B(0, 255, 0, 255));  // second rect, inside the nested clip
    EXPECT_EQ(pixel(35, 5), Color4B(0, 0, 0, 255));     // outside the outer clip
    EXPECT_EQ(pixel(5, 35), Color4B(0, 0, 0, 255));

    frame();  // clips are gone: the next frame draws everywhere
    EXPECT_EQ(pixel(35, 5), Color4B(255, 0, 0, 255));
}

TEST_F(RendererTest, TexturesSurviveTheGLContextGoingAndComingBack)
{
    Texture2D* texture = quadrants();
    // The texture has to outlive the first scene, since it is drawn again in a second one after
    // the context returns.
    texture->retain();
    Scene* scene = Scene::create();
    scene->addChild(spriteAt(texture, 40, 30, 10));
    show(scene);
    ASSERT_TRUE(texture->isUploaded());
    // With no image held at this point, the one found after shutdown can only have been read back
    // from GL.
    EXPECT_EQ(texture->getImage(), nullptr);  // pixels moved to GL

    backend_.shutdown();
    ASSERT_NE(texture->getImage(), nullptr);  // read back before the context went
    // The same backend starts again on the same view, and the next show has to draw the texture
    // from its saved pixels in the new context.
    ASSERT_TRUE(backend_.init(engine().view()));
    Scene* again = Scene::create();
    again->addChild(spriteAt(texture, 40, 30, 10));
    show(again);
    EXPECT_EQ(pixel(35, 35), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(45, 25), Color4B(255, 255, 255, 255));
    texture->release();
}

}  // namespace
