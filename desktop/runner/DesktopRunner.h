// DesktopRunner: the engine's desktop platform loop, inside libquiz.so so that it drives
// the library's own engine. It points the file utilities at the resources, runs the
// application object's launch, then feeds Director::mainLoop with frames: from an SDL2
// window in real time, or headless from EGL at a fixed 1/60 s step, saving the last frame.
// Main thread only; the application object must exist (the start-up hook makes it).
#pragma once

#include <utility>

#include "desktop/runner/RunOptions.h"

namespace engine {
class Backend;
class Director;
}  // namespace engine

namespace desktop {

class DesktopRunner {
public:
    explicit DesktopRunner(RunOptions options) : options_(std::move(options)) {}

    // Resource root and writable path from the options, GL context attributes, then the
    // application's launch. False (logged) without an application object or when the
    // launch refuses.
    bool launch();
    // Frames until the director ends, the window closes or (headless) the frame count is
    // reached; then tears the scenes down. The process exit status: 0 when all went well.
    int run();

private:
    int runWindow(engine::Director* director);
    int runHeadless(engine::Director* director);
    void shutdown(engine::Backend& backend);

    RunOptions options_;
};

}  // namespace desktop
