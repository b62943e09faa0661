// WindowSteps: a windowed run driven from inside its frames. Each frame runs the current step
// until it answers true, then the next; once the last is done, or after `maxFrames`, the
// window is asked to quit the way its close button would.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <vector>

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

}  // namespace testing_support
