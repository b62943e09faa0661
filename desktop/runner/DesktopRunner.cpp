#include "desktop/runner/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/EglBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace desktop {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// A long stall (a debugger, a dragged window) counts as this much game time at most.
constexpr float kMaxStep = 0.25f;

}  // namespace

bool DesktopRunner::launch()
{
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        engine::log("DesktopRunner: no application object (was the library loaded through its start-up hook?)");
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(options_.resources)) {
        engine::log("DesktopRunner: resource directory %s is missing", options_.resources.c_str());
    }
    files->setDefaultResourceRootPath(options_.resources);
    if (!options_.writablePath.empty()) files->setWritablePath(options_.writablePath);

    // Headless runs are silent: no probe of the real sound drivers at launch. Their GL
    // driver loads beside the launch.
    if (options_.headless) {
        engine::AudioDevice::getInstance()->setDummyDriverPreferred(true);
        engine::EglBackend::preloadDriver();
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        engine::log("DesktopRunner: the application refused to launch");
        return false;
    }
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        engine::log("DesktopRunner: the launch made no GL view");
        return false;
    }
    if (options_.width > 0) view->setFrameSize(static_cast<float>(options_.width), static_cast<float>(options_.height));
    return true;
}

int DesktopRunner::run()
{
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::log("DesktopRunner: run() before a successful launch()");
        return 1;
    }
    // The backends do not keep the view; hold it until they are shut down.
    engine::GLView* view = director->getOpenGLView();
    view->retain();
    const int status = options_.headless ? runHeadless(director) : runWindow(director);
    view->release();
    return status;
}

int DesktopRunner::runWindow(engine::Director* director)
{
    engine::Application* app = engine::Application::getInstance();
    engine::SdlBackend backend;
    backend.setLifecycleCallbacks([app] { app->applicationDidEnterBackground(); },
                                  [app] { app->applicationWillEnterForeground(); });
    if (!backend.init(director->getOpenGLView())) return 1;

    using Clock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFixedStep));
    auto last = Clock::now();
    auto deadline = last + framePeriod;
    while (backend.pollEvents() && !director->hasEnded()) {
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxStep);
        last = now;
        backend.beginFrame();
        director->mainLoop(dt);
        backend.endFrame();
        // Swapping waits for the display when vsync works; otherwise keep to 60 frames a
        // second instead of spinning (also while minimised, when nothing is drawn).
        if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
        deadline = std::max(deadline + framePeriod, Clock::now());
    }
    shutdown(backend);
    return 0;
}

int DesktopRunner::runHeadless(engine::Director* director)
{
    engine::EglBackend backend;
    if (!backend.init(director->getOpenGLView())) return 1;
    for (int frame = 0; frame < options_.frames && backend.pollEvents() && !director->hasEnded(); ++frame) {
        backend.beginFrame();
        director->mainLoop(kFixedStep);
        backend.endFrame();
    }
    int status = 0;
    if (!options_.screenshot.empty()) {
        engine::Image* image = backend.captureFrame();
        if (image && image->saveToFile(options_.screenshot)) {
            engine::log("screenshot %s (%dx%d, frame %llu)", options_.screenshot.c_str(), image->getWidth(),
                        image->getHeight(), static_cast<unsigned long long>(director->getTotalFrames()));
        } else {
            engine::log("DesktopRunner: could not save the screenshot %s", options_.screenshot.c_str());
            status = 1;
        }
    }
    shutdown(backend);
    return status;
}

void DesktopRunner::shutdown(engine::Backend& backend)
{
    // Scenes, textures and caches go while the GL context is still current.
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
    backend.shutdown();
}

}  // namespace desktop
