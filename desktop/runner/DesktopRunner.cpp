#include "desktop/runner/DesktopRunner.h"

#include "engine/backend/HeadlessBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace desktop {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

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

int DesktopRunner::runWindow(engine::Director* /*director*/)
{
    engine::log("DesktopRunner: this build has no window backend yet; use --headless");
    return 1;
}

int DesktopRunner::runHeadless(engine::Director* director)
{
    if (!options_.screenshot.empty()) {
        engine::log("DesktopRunner: screenshots need the EGL backend, which this build does not have yet");
        return 1;
    }
    engine::HeadlessBackend backend;
    if (!backend.init(director->getOpenGLView())) return 1;
    for (int frame = 0; frame < options_.frames && backend.pollEvents() && !director->hasEnded(); ++frame) {
        backend.beginFrame();
        director->mainLoop(kFixedStep);
        backend.endFrame();
    }
    shutdown(backend);
    return 0;
}

void DesktopRunner::shutdown(engine::Backend& backend)
{
    // Scenes, textures and caches go while the GL context is still current.
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
    backend.shutdown();
}

}  // namespace desktop
