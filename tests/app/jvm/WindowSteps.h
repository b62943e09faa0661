// WindowSteps: a windowed run driven from inside its frames. Each frame runs the current step
// until it answers true, then the next; once the last is done, or after `maxFrames`, the
// window is asked to quit the way its close button would. startWindowedTest and
// endWindowedTest are the set-up and tear-down every windowed test shares.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "QuizJvm.h"
#include "XvfbDisplay.h"
#include "engine/base/Log.h"
#include "engine/platform/SystemLog.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace testing_support {

struct WindowSteps {
    std::vector<std::function<bool(float dt)>> steps;
    std::size_t next = 0;  // the step running, steps.size() once all are done
    int frame = 0;

    bool done() const { return next == steps.size(); }

    // Before the run: schedules the steps on the director's scheduler.
    void schedule(engine::Director* director, int maxFrames)
    {
        director->getScheduler()->schedule(
            [this, maxFrames](float dt) {
                ++frame;
                if (next < steps.size() && steps[next](dt)) ++next;
                if (next == steps.size() || frame == maxFrames) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
            },
            this, 0.0f, false, "steps");
    }
};

// An X display of the test's own (`screen`, e.g. "1280x800x24"), SDL's video on it and its
// sound silent, the logs off the terminal, and the game's library loaded as a host loads it.
// False with the reason.
inline bool startWindowedTest(XvfbDisplay& display, const char* screen, std::string& error)
{
    if (!display.start(screen, error)) return false;
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogEcho(false);
    engine::setSystemLogEcho(false);
    return loadQuizLibrary(error);
}

// SDL's video keeps its connection to the display; close it before the display goes.
inline void endWindowedTest()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace testing_support
