// One Director::mainLoop frame of a scene of 1,000 nodes, each running an action (a
// rotate-by repeated forever, so every node's transform changes every frame).
// BM_SceneFrame: input, scheduler, actions, autorelease drain (no drawer).
// BM_SceneFrameWithVisit: the same plus a full visit of the tree (transforms computed,
// nothing rendered), as a drawer does before it batches quads.
#include <benchmark/benchmark.h>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDrawer.h"

namespace {

struct VisitDrawer : engine::SceneDrawer {
    void drawScene(engine::Scene* scene) override
    {
        scene->visit(nullptr, engine::AffineTransform::IDENTITY, 0);
    }
};

void buildScene(int nodes)
{
    engine::setLogEcho(false);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::GLView* view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 1280, 720));
    view->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < nodes; ++i) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(engine::Size(32, 32));
        n->setPosition(float(i % 40) * 20.0f, float(i / 40) * 18.0f);
        scene->addChild(n, i % 3);
        n->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);
}

void runFrames(benchmark::State& state, engine::SceneDrawer* drawer)
{
    buildScene(int(state.range(0)));
    engine::Director* director = engine::Director::getInstance();
    director->setSceneDrawer(drawer);
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director->reset();
}

void BM_SceneFrame(benchmark::State& state)
{
    runFrames(state, nullptr);
}

void BM_SceneFrameWithVisit(benchmark::State& state)
{
    VisitDrawer drawer;
    runFrames(state, &drawer);
}

}  // namespace

BENCHMARK(BM_SceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameWithVisit)->Arg(1000)->Unit(benchmark::kMicrosecond);
