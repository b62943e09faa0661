#include <gtest/gtest.h>

#include "engine/backend/EglBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

class EglBackendTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override
    {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
    }
};

// A wide frame with an 800 x 480 design at fixed width: the design area is scaled to the
// frame and the renderer projects it so design points land where GLView says.
TEST_F(EglBackendTest, FramesFollowTheDesignResolutionOfTheView)
{
    GLView* view = GLView::createWithRect("egl-test", Rect(0, 0, 400, 300));
    view->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    EglBackend backend;
    ASSERT_TRUE(backend.init(view));
    EXPECT_EQ(director->getSceneDrawer(), Renderer::getInstance());

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    Vec2 origin = director->getVisibleOrigin();
    LayerColor* marker = LayerColor::create(Color4B(255, 255, 255, 255), 100, 100);
    marker->setPosition(origin);  // the visible area's bottom-left corner
    scene->addChild(marker);
    director->runWithScene(scene);
    ASSERT_TRUE(backend.pollEvents());
    backend.beginFrame();
    director->mainLoop(1.0f / 60.0f);
    backend.endFrame();

    Image* frame = backend.captureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), 400);
    EXPECT_EQ(frame->getHeight(), 300);
    Vec2 inMarker = view->convertDesignToFrame(origin + Vec2(50, 50));
    Vec2 outside = view->convertDesignToFrame(origin + Vec2(150, 150));
    const std::uint8_t* p = frame->getData() + (int(inMarker.y) * 400 + int(inMarker.x)) * 4;
    EXPECT_EQ(p[0], 255);
    p = frame->getData() + (int(outside.y) * 400 + int(outside.x)) * 4;
    EXPECT_EQ(p[0], 0);

    backend.requestQuit();
    EXPECT_FALSE(backend.pollEvents());
    backend.shutdown();
    EXPECT_EQ(Renderer::getInstance(), nullptr);
    EXPECT_EQ(director->getSceneDrawer(), nullptr);
}

TEST_F(EglBackendTest, WithoutAViewThereIsNothingToDrawInto)
{
    EglBackend backend;
    EXPECT_FALSE(backend.init(nullptr));
    EXPECT_EQ(Renderer::getInstance(), nullptr);
}

// The driver loaded ahead on a worker (as the headless runner does at launch) gives the
// same working context; asking again, before or after, changes nothing.
TEST_F(EglBackendTest, ADriverLoadedAheadGivesAWorkingContext)
{
    EglBackend::preloadDriver();
    EglBackend::preloadDriver();
    GLView* view = GLView::createWithRect("egl-preload", Rect(0, 0, 64, 48));
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    EglBackend backend;
    ASSERT_TRUE(backend.init(view));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    director->runWithScene(scene);
    backend.beginFrame();
    director->mainLoop(1.0f / 60.0f);
    backend.endFrame();
    unsigned char rgba[4] = {};
    ASSERT_TRUE(backend.readFramePixel(10, 10, rgba));
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[0], 0);
    backend.shutdown();
}

}  // namespace
