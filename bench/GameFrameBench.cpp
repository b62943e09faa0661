// A frame of the game's own screens, headless through EGL: the real launch (a JVM with
// the host classes loads libquiz.so, the desktop runner launches the application), the
// welcome screen once its resources are loaded, then a tap on Start and the question
// screen with question 1 on it and every dialog closed. For each screen: main-thread CPU
// and wall time per frame (medians), draw calls per frame, main-thread allocations per
// frame (operator new apart from the GL driver's malloc calls); and a capture of one frame
// drawn twice, with quads of different textures sharing draw calls and with one texture
// per call, compared byte for byte.
//
//   GameFrameBench [--reps N] [--save DIR]
//       both batchings measured, repetitions alternating; --save writes the captures as PNG
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchAlloc.h"
#include "BenchTiming.h"
#include "app/shell/DataUtil.h"
#include "desktop/launcher/JvmHost.h"
#include "desktop/runner/DesktopRunner.h"
#include "desktop/runner/RunOptions.h"
#include "engine/backend/EglBackend.h"
#include "engine/base/Log.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "game/WellcomeLayer.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 60;  // per repetition

struct Frames {
    Director* director;
    EglBackend* backend;
    void step()
    {
        backend->beginFrame();
        director->mainLoop(kDt);
        Renderer::getInstance()->finish();
        backend->endFrame();
    }
    bool until(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

// The first node of type T in the tree under `root` (the managed scenes sit one level
// below the director's scene).
template <class T>
T* findIn(Node* root)
{
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (Node* child : root->getChildren()) {
        if (T* found = findIn<T>(child)) return found;
    }
    return nullptr;
}

Scene* settledScene(Director* director)
{
    Scene* running = director->getRunningScene();
    return running && running == director->getSceneStackTop() ? running : nullptr;
}

// The scene's frame drawn again (no time passes) with each batching, read back.
bool capturesMatch(Scene* scene, GLView* view, const std::string& saveAs)
{
    Renderer* renderer = Renderer::getInstance();
    const int w = int(view->getFrameSize().width), h = int(view->getFrameSize().height);
    std::vector<std::uint8_t> shared(std::size_t(w) * h * 4), single(shared.size());
    renderer->setMultiTextureBatching(true);
    renderer->drawScene(scene);
    const unsigned sharedCalls = renderer->getDrawCallCount();
    renderer->readPixels(0, 0, w, h, shared.data());
    renderer->setMultiTextureBatching(false);
    renderer->drawScene(scene);
    const unsigned singleCalls = renderer->getDrawCallCount();
    renderer->readPixels(0, 0, w, h, single.data());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shared.size(); i += 4) {
        if (std::memcmp(&shared[i], &single[i], 4) != 0) ++differing;
    }
    std::printf("%-44s %s (%zu of %d pixels differ; %u draw calls shared, %u one texture per call)\n",
                "  capture, shared vs one texture per call", differing == 0 ? "identical" : "DIFFERENT", differing,
                w * h, sharedCalls, singleCalls);
    if (!saveAs.empty()) {
        if (Image* image = renderer->newImage(0, 0, w, h)) image->saveToFile(saveAs);
    }
    renderer->setMultiTextureBatching(true);
    return differing == 0;
}

struct ScreenFigures {
    bench::Medians time;
    double drawCalls = 0, allocations = 0, news = 0;
};

// Repetitions with the multi-texture batches on and off alternate, so that a change of
// machine load shows in both medians alike.
void measure(Frames& frames, int reps, ScreenFigures& shared, ScreenFigures& single)
{
    Renderer* renderer = Renderer::getInstance();
    struct Tally {
        std::vector<bench::Sample> samples;
        std::uint64_t allocations = 0, news = 0, drawCalls = 0;
    } on, off;
    for (int r = 0; r < 2 * reps; ++r) {
        const bool batching = r % 2 == 0;
        Tally& t = batching ? on : off;
        renderer->setMultiTextureBatching(batching);
        frames.step();  // the first frame of a mode is not counted
        const std::uint64_t a0 = bench::allocationCount(), n0 = bench::newCount();
        t.samples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) {
                    frames.step();
                    t.drawCalls += renderer->getDrawCallCount();
                }
            },
            kFrames));
        t.allocations += bench::allocationCount() - a0;
        t.news += bench::newCount() - n0;
    }
    renderer->setMultiTextureBatching(true);
    const double n = double(reps) * kFrames;
    shared = {bench::medians(on.samples), double(on.drawCalls) / n, double(on.allocations) / n, double(on.news) / n};
    single = {bench::medians(off.samples), double(off.drawCalls) / n, double(off.allocations) / n,
              double(off.news) / n};
}

void report(const std::string& screen, const ScreenFigures& f, int reps)
{
    bench::printMedians(screen, f.time, reps, "frame");
    std::printf("%-44s draw calls %.2f, allocations %.2f (operator new %.2f) per frame\n", "", f.drawCalls,
                f.allocations, f.news);
}

void reportBoth(const char* screen, const ScreenFigures& shared, const ScreenFigures& single, int reps)
{
    report(std::string(screen) + " frame", shared, reps);
    report(std::string(screen) + ", one texture per call", single, reps);
    bench::printComparison(std::string(screen) + " shared/one per call", shared.time, single.time,
                           "no limit: what sharing draw calls costs on this driver");
}

}  // namespace

int main(int argc, char** argv)
{
    bench::countAllocationsOnThisThread();
    const int reps = bench::repetitions(argc, argv);
    std::string saveDir;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--save") == 0) saveDir = argv[i + 1];
    }
    setLogEcho(false);
    char dirTemplate[] = "/tmp/gameframebench-XXXXXX";
    const char* writable = mkdtemp(dirTemplate);
    desktop::JvmHost host;
    if (!writable || !host.start(QUIZ_HOST_CLASSES_DIR) || !host.loadLibrary(QUIZ_LIBRARY_PATH)) {
        std::fprintf(stderr, "GameFrameBench: no JVM or no library: %s\n", host.error().c_str());
        return 1;
    }
    desktop::RunOptions options;
    options.headless = true;
    options.resources = QUIZ_RESOURCES_DIR;
    options.writablePath = writable;
    desktop::DesktopRunner runner(options);
    Director* director = Director::getInstance();
    EglBackend backend;
    if (runner.launch() != desktop::DesktopRunner::kOk || !backend.init(director->getOpenGLView())) {
        std::fprintf(stderr, "GameFrameBench: the launch or the EGL context failed\n");
        return 1;
    }
    GLView* view = director->getOpenGLView();
    Frames frames{director, &backend};
    std::printf("GameFrameBench: %gx%g frame, EGL; %d frames per repetition\n", view->getFrameSize().width,
                view->getFrameSize().height, kFrames);

    // The welcome screen, its resources loaded.
    if (!frames.until([&] { return findIn<WellcomeLayer>(settledScene(director)) != nullptr; }, 1200)) {
        std::fprintf(stderr, "GameFrameBench: the welcome screen never showed its controls\n");
        return 1;
    }
    for (int i = 0; i < 30; ++i) frames.step();
    Scene* welcome = settledScene(director);
    bool identical = capturesMatch(welcome, view, saveDir.empty() ? "" : saveDir + "/welcome.png");
    ScreenFigures welcomeShared, welcomeSingle;
    measure(frames, reps, welcomeShared, welcomeSingle);
    reportBoth("welcome screen", welcomeShared, welcomeSingle, reps);

    // Start, then question 1 on screen with no dialog open.
    WellcomeLayer* controls = findIn<WellcomeLayer>(welcome);
    ui::Button* start = nullptr;
    for (Node* child : controls->getChildren()) {
        auto* button = dynamic_cast<ui::Button*>(child);
        if (button && button->getTitleText() == vorn::LocalizedString("btn_start")) start = button;
    }
    if (!start) {
        std::fprintf(stderr, "GameFrameBench: no start button\n");
        return 1;
    }
    const Size size = start->getContentSize();
    const Vec2 centre = view->convertDesignToFrame(start->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    view->handleTouchBegin(1, centre.x, centre.y);
    view->handleTouchEnd(1, centre.x, centre.y);
    auto questionShown = [&] {
        auto* game = findIn<GameScene>(settledScene(director));
        auto* layer = game ? dynamic_cast<GameLayer*>(game->getChildByName("GameLayer")) : nullptr;
        Node* box = layer ? layer->getChildByName("question") : nullptr;
        return layer && box && layer->level == 1 && layer->clockRunning && box->getNumberOfRunningActions() == 0 &&
               box->getScaleY() == 1.0f;
    };
    if (!frames.until(questionShown, 1200)) {
        std::fprintf(stderr, "GameFrameBench: question 1 never showed\n");
        return 1;
    }
    for (int i = 0; i < 30; ++i) frames.step();
    identical = capturesMatch(settledScene(director), view, saveDir.empty() ? "" : saveDir + "/question.png") &&
                identical;
    ScreenFigures questionShared, questionSingle;
    measure(frames, reps, questionShared, questionSingle);
    reportBoth("question screen", questionShared, questionSingle, reps);
    std::printf("ratio %-38s %6.2f  target <= 1.0 (4 draw calls)  %s\n", "question-screen draw calls/4:",
                questionShared.drawCalls / 4.0, questionShared.drawCalls <= 4.0 ? "met" : "NOT MET");
    std::printf("%-44s %s\n", "captures", identical ? "identical" : "DIFFERENT");
    std::string cleanup = std::string("rm -rf '") + writable + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "GameFrameBench: could not remove %s\n", writable);
    std::fflush(stdout);
    // The figures are out; the JVM and the engine need no orderly teardown here.
    std::_Exit(identical ? 0 : 1);
}
