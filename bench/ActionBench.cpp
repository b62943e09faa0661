// Actions against a plain loop: 1,000 nodes each running one action, stepped by the
// scheduler (Scheduler::update, which runs the action manager), beside a plain C++ loop
// doing the same arithmetic over 1,000 structs. Two cases: a rotate-by repeated forever
// (the repeat restarts its inner action every second) and a long move-by. Two floors beside
// them: the manager walking 1,000 actions that do nothing (the walk's own cost, one virtual
// call per action), and the nodes' rotation setter called on each node in a loop (writing
// the nodes, which no way of running actions over them avoids).
//
//   ActionBench [--reps N]      per-frame medians and the two ratios
#include <cmath>
#include <new>
#include <vector>

#include "BenchTiming.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using namespace engine;

constexpr int kNodes = 1000;
constexpr int kFrames = 600;  // per repetition
constexpr float kDt = 1.0f / 60.0f;

enum class Kind { RotateForever, MoveBy };

void buildScene(Kind kind)
{
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::createWithRect("bench", Rect(0, 0, 1280, 720));
    view->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        n->setPosition(float(i % 40) * 20.0f, float(i / 40) * 18.0f);
        scene->addChild(n);
        if (kind == Kind::RotateForever) {
            n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        } else {
            n->runAction(MoveBy::create(100000.0f, Vec2(100.0f, 50.0f)));
        }
    }
    director->runWithScene(scene);
    director->mainLoop(kDt);
    AutoreleasePool::getInstance()->clear();
}

// The plain program: per node the state and parameters one action and its node hold (the
// parameters are data, as each action's are, not constants the compiler could fold), and
// the same sums: the clock, the pass wrap of the repeat, the normalised time, the value,
// the transform's dirty mark.
struct PlainRotor {
    double phase = 0.0;
    double duration = 1.0;
    float degrees = 90.0f;
    float start = 0.0f;
    float rotation = 0.0f;
    bool dirty = false;
};

struct PlainMover {
    double elapsed = 0.0;
    float duration = 100000.0f;
    float deltaX = 100.0f, deltaY = 50.0f;
    float startX = 0.0f, startY = 0.0f;
    float x = 0.0f, y = 0.0f;
    bool dirty = false;
};

void plainRotate(std::vector<PlainRotor>& rotors, float dt)
{
    for (PlainRotor& r : rotors) {
        r.phase += dt;
        while (r.phase >= r.duration) {
            r.phase -= r.duration;
            r.start += r.degrees;
        }
        r.rotation = r.start + r.degrees * float(r.phase / r.duration);
        r.dirty = true;
    }
}

void plainMove(std::vector<PlainMover>& movers, float dt)
{
    for (PlainMover& m : movers) {
        m.elapsed += dt;
        const float t = float(std::min(1.0, m.elapsed / m.duration));
        const float x = m.startX + m.deltaX * t;
        const float y = m.startY + m.deltaY * t;
        if (x != m.x || y != m.y) m.dirty = true;
        m.x = x;
        m.y = y;
    }
}

// An action that does nothing and never ends: the manager's own walk, one call per node.
class Idle : public ActionInterval {
public:
    static Idle* create()
    {
        return finishCreate(new (std::nothrow) Idle(), [](Idle* idle) { return idle->initWithDuration(1.0f); });
    }
    Idle* clone() const override { return create(); }
    bool advance(float) override { return false; }
};

// Engine and plain repetitions alternate, so that a change of machine load between them
// shows in both medians alike.
template <class T, class Step>
void measure(Kind kind, int reps, Step plainStep, bench::Medians& engineOut, bench::Medians& plainOut)
{
    buildScene(kind);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::vector<T> items(kNodes);
    for (int i = 0; i < 60; ++i) {  // warm both
        scheduler->update(kDt);
        plainStep(items, kDt);
    }
    std::vector<bench::Sample> engineSamples, plainSamples;
    for (int r = 0; r < reps; ++r) {
        engineSamples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) scheduler->update(kDt);
            },
            kFrames));
        plainSamples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) {
                    plainStep(items, kDt);
                    bench::keep(items.data());
                }
            },
            kFrames));
    }
    Director::getInstance()->reset();
    engineOut = bench::medians(engineSamples);
    plainOut = bench::medians(plainSamples);
}

struct Floors {
    bench::Medians manager, setter, plain;
};

Floors measureFloors(int reps)
{
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::createWithRect("bench", Rect(0, 0, 1280, 720));
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(Idle::create());
        nodes.push_back(n);
    }
    director->runWithScene(scene);
    director->mainLoop(kDt);
    AutoreleasePool::getInstance()->clear();
    Scheduler* scheduler = director->getScheduler();
    std::vector<PlainRotor> rotors(kNodes);
    std::vector<bench::Sample> managerSamples, setterSamples, plainSamples;
    for (int r = 0; r < reps; ++r) {
        managerSamples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) scheduler->update(kDt);
            },
            kFrames));
        setterSamples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) {
                    for (Node* n : nodes) n->setRotation(float(f));
                }
            },
            kFrames));
        plainSamples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) {
                    plainRotate(rotors, kDt);
                    bench::keep(rotors.data());
                }
            },
            kFrames));
    }
    director->reset();
    return {bench::medians(managerSamples), bench::medians(setterSamples), bench::medians(plainSamples)};
}

}  // namespace

int main(int argc, char** argv)
{
    setLogEcho(false);
    const int reps = bench::repetitions(argc, argv);
    std::printf("ActionBench: %d nodes, one action each, %d frames of 1/60 s per repetition\n", kNodes, kFrames);

    bench::Medians rotateEngine, rotatePlain, moveEngine, movePlain;
    measure<PlainRotor>(Kind::RotateForever, reps, plainRotate, rotateEngine, rotatePlain);
    bench::printMedians("engine RepeatForever(RotateBy) frame", rotateEngine, reps, "frame");
    bench::printMedians("plain loop, same arithmetic", rotatePlain, reps, "frame");
    bench::printRatio("actions/plain RepeatForever(RotateBy)", rotateEngine, rotatePlain, 3.0);

    measure<PlainMover>(Kind::MoveBy, reps, plainMove, moveEngine, movePlain);
    bench::printMedians("engine MoveBy frame", moveEngine, reps, "frame");
    bench::printMedians("plain loop, same arithmetic", movePlain, reps, "frame");
    bench::printRatio("actions/plain MoveBy", moveEngine, movePlain, 3.0);

    const Floors floors = measureFloors(reps);
    bench::printMedians("manager alone, 1,000 actions doing nothing", floors.manager, reps, "frame");
    bench::printMedians("Node::setRotation on 1,000 nodes, no action", floors.setter, reps, "frame");
    bench::printMedians("plain rotate loop", floors.plain, reps, "frame");
    bench::printComparison("floor manager alone/plain", floors.manager, floors.plain,
                           "no limit: the walk's own cost");
    bench::printComparison("floor nodes' setter alone/plain", floors.setter, floors.plain,
                           "no limit: writing the nodes");
    return 0;
}
