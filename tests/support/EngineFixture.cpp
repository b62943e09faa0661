/*
 * Brings up the engine's process-wide singletons for one test, drives them, and puts them back on
 * destruction. The constructor installs the log capture and writable path before it resets the
 * director and gives it a view. Touches and keys enter through that view, and director frames run
 * through step(). Log lines reach the tests through a mutex-guarded buffer shared with the sink.
 */
#include "support/EngineFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testing_support {

EngineHarness::EngineHarness(const EngineConfig& config) : log_(std::make_shared<LogCapture>())
{
    std::shared_ptr<LogCapture> capture = log_;
    // The sink holds its own shared_ptr to the buffer rather than the harness pointer, so the
    // buffer lives as long as the sink does.
    engine::setLogSink([capture](const std::string& line) {
        std::lock_guard<std::mutex> lock(capture->mutex);
        capture->lines.push_back(line);
    });

    if (!writable_.path().empty()) {
        writablePath_ = writable_.path();
        engine::FileUtils::getInstance()->setWritablePath(writablePath_);
        // Settings are read from the new writable path, never from a previous test's.
        engine::UserDefault::destroyInstance();
    } else {
        // This does not stop construction: the director and view are still set up, and
        // writablePath_ stays empty.
        ADD_FAILURE() << "cannot make a temporary writable directory";
    }

    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* glView = engine::GLView::createWithRect(
        "test", engine::Rect(0.0f, 0.0f, config.frameSize.width, config.frameSize.height));
    glView->setDesignResolutionSize(config.designSize.width, config.designSize.height, config.policy);
    d->setOpenGLView(glView);
}

EngineHarness::~EngineHarness()
{
    // The temporary directory is a member, so it is removed only after this body ends and still
    // exists while the singletons are torn down.
    engine::Director::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    // Overrides a test may have set go back to the desktop's own answers.
    engine::Application::setTargetPlatform(engine::Platform::Linux);
    engine::Application::setCurrentLanguageCode("");
    // Comes last so that anything logged during the teardown above still goes to the capture.
    engine::setLogSink(nullptr);
}

engine::Director* EngineHarness::director() const
{
    return engine::Director::getInstance();
}

engine::GLView* EngineHarness::view() const
{
    return director()->getOpenGLView();
}

engine::Scene* EngineHarness::runScene(engine::Scene* scene)
{
    if (!scene) scene = engine::Scene::create();
    // A stacked scene counts even when none is running yet; runWithScene is kept for an empty
    // director.
    if (director()->getRunningScene() || director()->getSceneStackSize() > 0) {
        director()->replaceScene(scene);
    } else {
        director()->runWithScene(scene);
    }
    step();
    return scene;
}

void EngineHarness::advance(float seconds)
{
    // Rounding absorbs float error in the division: 0.5 s gives 30 frames, while 0.001 s rounds to
    // 0 and is raised to 1.
    const long frames = std::max(1L, std::lround(seconds / kFrame));
    step(int(frames));
}

void EngineHarness::step(int frames)
{
    for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
}

engine::Vec2 EngineHarness::centreOf(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    // Starts from the middle in the node's own space, (50, 20) for a 100x40 node, so its world
    // transform is taken into account.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

engine::Vec2 EngineHarness::toFrame(const engine::Vec2& worldPoint) const
{
    return view()->convertDesignToFrame(worldPoint);
}

void EngineHarness::touchBegin(int id, const engine::Vec2& worldPoint)
{
    const engine::Vec2 p = toFrame(worldPoint);
    view()->handleTouchBegin(id, p.x, p.y);
}

void EngineHarness::touchMove(int id, const engine::Vec2& worldPoint)
{
    const engine::Vec2 p = toFrame(worldPoint);
    view()->handleTouchMove(id, p.x, p.y);
}

void EngineHarness::touchEnd(int id, const engine::Vec2& worldPoint)
{
    const engine::Vec2 p = toFrame(worldPoint);
    view()->handleTouchEnd(id, p.x, p.y);
}

void EngineHarness::tapAt(const engine::Vec2& worldPoint)
{
    // Ids count up from 1 and are shared with pressAndSlideOff; a test holding its own touch open
    // should pick an id outside that run.
    const int id = nextTouchId_++;
    touchBegin(id, worldPoint);
    touchEnd(id, worldPoint);
    step();
}

void EngineHarness::tap(engine::Node* node)
{
    if (!node) {
        ADD_FAILURE() << "tap on a null node";
        return;
    }
    tapAt(centreOf(node));
}

void EngineHarness::pressAndSlideOff(engine::Node* node)
{
    if (!node) {
        ADD_FAILURE() << "pressAndSlideOff on a null node";
        return;
    }
    const engine::Size& size = node->getContentSize();
    const engine::Rect box =
        node->getNodeToWorldTransform().apply(engine::Rect(0.0f, 0.0f, size.width, size.height));
    const engine::Vec2 centre = centreOf(node);
    // Steps right of the world-space box by its width, at least 20: a right edge at 300 gives x =
    // 400 for width 100, but 320 for width 8.
    const engine::Vec2 off(box.getMaxX() + std::max(box.size.width, 20.0f), centre.y);
    const int id = nextTouchId_++;
    touchBegin(id, centre);
    touchMove(id, off);
    touchEnd(id, off);
    step();
}

void EngineHarness::pressKey(engine::KeyCode key)
{
    view()->handleKey(int(key), true);
    step();
}

void EngineHarness::releaseKey(engine::KeyCode key)
{
    view()->handleKey(int(key), false);
    step();
}

std::vector<std::string> EngineHarness::logLines() const
{
    // The copy is made under the lock, so the caller can walk it while new lines arrive.
    std::lock_guard<std::mutex> lock(log_->mutex);
    return log_->lines;
}

bool EngineHarness::logContains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(log_->mutex);
    for (const std::string& line : log_->lines) {
        // Each entry is searched alone, so text spanning two entries is not found; empty text
        // matches once any line exists.
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void EngineHarness::clearLog()
{
    std::lock_guard<std::mutex> lock(log_->mutex);
    log_->lines.clear();
}

}  // namespace testing_support
