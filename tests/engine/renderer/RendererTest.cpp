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
    return makeTexture({255, 0, 0, 255, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255, 255}, 2, 2);
}

Sprite* spriteAt(Texture2D* texture, float x, float y, float scale)
{
    Sprite* sprite = Sprite::createWithTexture(texture);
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
    LayerColor* half = LayerColor::create(Color4B(0, 255, 0, 128), 10, 10);
    half->setPosition(0, 0);
    scene->addChild(half);
    show(scene);

    EXPECT_EQ(pixel(35, 35), Color4B(255, 0, 0, 255));    // image top-left, drawn top-left
    EXPECT_EQ(pixel(45, 35), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixel(35, 25), Color4B(255, 255, 0, 255));
    EXPECT_EQ(pixel(45, 25), Color4B(255, 255, 255, 255));
    EXPECT_EQ(pixel(60, 10), Color4B(0, 0, 255, 255));    // background layer
    EXPECT_TRUE(colorNear(pixel(10, 50), Color4B(128, 128, 255, 255), 2));
    EXPECT_EQ(pixel(70, 50), Color4B(255, 0, 0, 255));
    EXPECT_TRUE(colorNear(pixel(5, 5), Color4B(0, 128, 127, 255), 2));
}

TEST_F(RendererTest, ConsecutiveQuadsSharingTextureProgramAndBlendAreOneDrawCall)
{
    Texture2D* a = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* b = solidTexture(Color4B(0, 255, 0, 255));
    a->retain();  // used across frames, which drain the autorelease pool
    b->retain();
    const struct {
        const char* order;  // a, b: textures; + : texture a with additive blending
        unsigned drawCalls;
    } cases[] = {
        {"aaaaaaaaaa", 1},
        {"aaaaabbbbb", 2},
        {"abab", 4},
        {"aa+aa", 3},
        {"", 0},
    };
    for (const auto& c : cases) {
        Scene* scene = Scene::create();
        float x = 5;
        for (const char* p = c.order; *p; ++p, x += 7) {
            Sprite* sprite = spriteAt(*p == 'b' ? b : a, x, 30, 1);
            if (*p == '+') sprite->setBlendFunc(BlendFunc::ADDITIVE);
            scene->addChild(sprite);
        }
        show(scene);
        Renderer* renderer = Renderer::getInstance();
        EXPECT_EQ(renderer->getDrawCallCount(), c.drawCalls) << c.order;
        EXPECT_EQ(renderer->getDrawnQuadCount(), std::string(c.order).size()) << c.order;
    }
    a->release();
    b->release();
}

TEST_F(RendererTest, GlobalZOrderSortsCommandsAndCustomCommandsRunInTheirPlace)
{
    Scene* scene = Scene::create();
    Sprite* red = spriteAt(solidTexture(Color4B(255, 0, 0, 255)), 40, 30, 5);
    Sprite* green = spriteAt(solidTexture(Color4B(0, 255, 0, 255)), 40, 30, 5);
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
    renderer->render();
    EXPECT_EQ(order, (std::vector<std::string>{"z-1", "z0", "z2"}));
}

TEST_F(RendererTest, RotatedFramesShowUprightAndFlipsMirror)
{
    // Upright picture 1 wide x 2 high: red above blue. Stored turned clockwise it is
    // 2 wide x 1 high: blue on the left, red on the right.
    Texture2D* stored = makeTexture({0, 0, 255, 255, 255, 0, 0, 255}, 2, 1);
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
    frame();
    EXPECT_EQ(pixel(55, 35), Color4B(255, 255, 0, 255));  // bottom row now on top
}

TEST_F(RendererTest, ClipRectsLimitDrawingToTheirUnionAndNest)
{
    Scene* scene = Scene::create();
    Renderer* renderer = Renderer::getInstance();
    Sprite* fill = spriteAt(solidTexture(Color4B(255, 0, 0, 255)), 40, 30, 20);  // whole frame
    scene->addChild(fill);
    show(scene);
    renderer->clearTarget(Color4F(0, 0, 0, 1));
    renderer->pushClipRects({Rect(0, 0, 20, 20), Rect(10, 10, 20, 20)});
    fill->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer->pushClipRects({Rect(25, 0, 40, 60)});
    Sprite* green = spriteAt(solidTexture(Color4B(0, 255, 0, 255)), 40, 30, 20);
    green->visit(renderer, AffineTransform::IDENTITY, 0);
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
    texture->retain();
    Scene* scene = Scene::create();
    scene->addChild(spriteAt(texture, 40, 30, 10));
    show(scene);
    ASSERT_TRUE(texture->isUploaded());
    EXPECT_EQ(texture->getImage(), nullptr);  // pixels moved to GL

    backend_.shutdown();
    ASSERT_NE(texture->getImage(), nullptr);  // read back before the context went
    ASSERT_TRUE(backend_.init(engine().view()));
    Scene* again = Scene::create();
    again->addChild(spriteAt(texture, 40, 30, 10));
    show(again);
    EXPECT_EQ(pixel(35, 35), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(45, 25), Color4B(255, 255, 255, 255));
    texture->release();
}

}  // namespace
