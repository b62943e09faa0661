// Drawing the 1,000-node scene headless through EGL: the scene of SceneBench (1,000
// nodes each running an action, 1280 x 720 frame, 800 x 480 design at fixed width) with
// every node a sprite. One iteration is one Director::mainLoop frame: actions, visit,
// batching and the GL work, waited for with Renderer::finish. Counters: draw calls and
// quads per frame. Arg: how many textures the sprites take turns with (1 batches into a
// single draw call; 2 interleaved is the worst case, a call per sprite).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/backend/EglBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

Texture2D* checker(int size, unsigned char shade)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int i = 0; i < size * size; ++i) {
        unsigned char v = ((i / size + i % size) % 2) ? shade : 255;
        pixels[i * 4 + 0] = v;
        pixels[i * 4 + 1] = v;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = 255;
    }
    Texture2D* texture = Texture2D::create();
    texture->initWithData(pixels.data(), size, size, true);
    return texture;
}

void BM_DrawThousandSprites(benchmark::State& state)
{
    const int textures = static_cast<int>(state.range(0));
    setLogEcho(false);
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::createWithRect("bench", Rect(0, 0, 1280, 720));
    view->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
    EglBackend backend;
    if (!backend.init(view)) {
        state.SkipWithError("no EGL context");
        return;
    }
    std::vector<Texture2D*> pool;
    for (int i = 0; i < textures; ++i) pool.push_back(checker(32, static_cast<unsigned char>(60 * i)));
    Scene* scene = Scene::create();
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::createWithTexture(pool[i % textures]);
        sprite->setPosition(float(i % 40) * 20.0f, float(i / 40) * 18.0f);
        scene->addChild(sprite);
        sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);  // the scene change and the uploads stay out of the timing

    Renderer* renderer = Renderer::getInstance();
    double drawCalls = 0;
    double quads = 0;
    for (auto _ : state) {
        backend.beginFrame();
        director->mainLoop(1.0f / 60.0f);
        renderer->finish();
        backend.endFrame();
        drawCalls += renderer->getDrawCallCount();
        quads += renderer->getDrawnQuadCount();
    }
    state.counters["draw_calls_per_frame"] = drawCalls / double(state.iterations());
    state.counters["quads_per_frame"] = quads / double(state.iterations());
    director->reset();
    AutoreleasePool::getInstance()->clear();
    backend.shutdown();
}

}  // namespace

BENCHMARK(BM_DrawThousandSprites)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
