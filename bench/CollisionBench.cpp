// The collision helpers' pixel tests, headless through EGL, beside the read-back they cannot
// avoid: two opaque 256 x 256 sprites overlapping by a quarter (a 128 x 128 overlap) in a
// 512 x 512 window, one point of one sprite. Each iteration is one whole test (draw into the
// render texture, run the renderer, read back, restore the sprites). The ReadPixels runs
// time a plain read of the same rectangle, so the ratio of a test to its read shows what
// the drawing and the bookkeeping add.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/EglBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/CollisionDetection.h"
#include "framework/ui/PixelCollision.h"

namespace {

using namespace engine;

constexpr int kWindow = 512;
constexpr int kSprite = 256;
constexpr int kOverlap = kSprite / 2;

// A window, a scene with the two sprites, and the shaders found in the built Resources/.
class Stage {
public:
    bool open()
    {
        setLogEcho(false);
        Director* director = Director::getInstance();
        director->reset();
        FileUtils::getInstance()->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        GLView* view = GLView::createWithRect("bench", Rect(0, 0, kWindow, kWindow));
        view->setDesignResolutionSize(kWindow, kWindow, ResolutionPolicy::ExactFit);
        director->setOpenGLView(view);
        if (!backend_.init(view)) return false;
        std::vector<std::uint8_t> white(static_cast<std::size_t>(kSprite) * kSprite * 4, 255);
        Texture2D* texture = Texture2D::create();
        texture->initWithData(white.data(), kSprite, kSprite, true);
        Scene* scene = Scene::create();
        first = Sprite::createWithTexture(texture);
        second = Sprite::createWithTexture(texture);
        first->setAnchorPoint(Vec2(0, 0));
        second->setAnchorPoint(Vec2(0, 0));
        first->setPosition(64, 64);
        second->setPosition(64 + kSprite - kOverlap, 64 + kSprite - kOverlap);
        scene->addChild(first);
        scene->addChild(second);
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
        return true;
    }
    ~Stage()
    {
        PixelCollision::destroyInstance();
        CollisionDetection::releaseInstance();
        Director::getInstance()->reset();
        backend_.shutdown();
    }

    Sprite* first = nullptr;
    Sprite* second = nullptr;

private:
    EglBackend backend_;
};

void BM_PixelCollisionCollidesWithSprite(benchmark::State& state)
{
    Stage stage;
    if (!stage.open()) return state.SkipWithError("no EGL context");
    PixelCollision* collision = PixelCollision::getInstance();
    if (!collision->collidesWithSprite(stage.first, stage.second)) return state.SkipWithError("no collision found");
    for (auto _ : state) benchmark::DoNotOptimize(collision->collidesWithSprite(stage.first, stage.second));
}
BENCHMARK(BM_PixelCollisionCollidesWithSprite)->Unit(benchmark::kMicrosecond);

void BM_CollisionDetectionAreSpritesCollision(benchmark::State& state)
{
    Stage stage;
    if (!stage.open()) return state.SkipWithError("no EGL context");
    CollisionDetection* collision = CollisionDetection::getInstance();
    if (!collision->areSpritesCollision(stage.first, stage.second, true)) {
        return state.SkipWithError("no collision found");
    }
    for (auto _ : state) benchmark::DoNotOptimize(collision->areSpritesCollision(stage.first, stage.second, true));
}
BENCHMARK(BM_CollisionDetectionAreSpritesCollision)->Unit(benchmark::kMicrosecond);

void BM_PixelCollisionCollidesWithPoint(benchmark::State& state)
{
    Stage stage;
    if (!stage.open()) return state.SkipWithError("no EGL context");
    PixelCollision* collision = PixelCollision::getInstance();
    const Vec2 point(100, 100);
    if (!collision->collidesWithPoint(stage.first, point)) return state.SkipWithError("the point is not opaque");
    for (auto _ : state) benchmark::DoNotOptimize(collision->collidesWithPoint(stage.first, point));
}
BENCHMARK(BM_PixelCollisionCollidesWithPoint)->Unit(benchmark::kMicrosecond);

// A plain glReadPixels of `side` x `side` pixels (the overlap, or the one pixel of the point
// test) from the frame just drawn, with nothing else in the loop.
void BM_ReadPixels(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Stage stage;
    if (!stage.open()) return state.SkipWithError("no EGL context");
    Renderer* renderer = Renderer::getInstance();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    const int x = 64 + kSprite - kOverlap;
    renderer->pushTarget(renderer->getDefaultFramebuffer(), Rect(0, 0, kWindow, kWindow), Size(kWindow, kWindow));
    for (auto _ : state) {
        renderer->readPixels(x, x, side, side, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    renderer->popTarget();
    if (pixels[3] != 255) state.SkipWithError("read a pixel the sprites did not draw");
}
BENCHMARK(BM_ReadPixels)->Arg(kOverlap)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
