// BackendTable: the backends a program has, by name, in the order it prefers them, each with
// what it needs and how to make it. The headless backend needs nothing, so every program
// has it to fall back to. The table is defined by the set of backends the program links:
// DesktopBackends.cpp for the desktop (sdl, egl, headless).
#pragma once

#include <memory>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

struct BackendEntry {
    const char* name;   // "sdl", "egl", "headless"
    const char* needs;  // for messages: "a display", "a GL driver", "nothing"
    // Whether it can start here; false with the reason. Null: it always can.
    bool (*available)(bool quiet, std::string& reason);
    // Work to start early, beside the launch (loading a driver), and to wait for at the end.
    void (*preload)();
    void (*settle)();
    std::unique_ptr<Backend> (*make)();
};

// The program's backends, most preferred first; the last is "headless".
const BackendEntry* backendEntries(std::size_t& count);
// The entry called `name`; null when the program has none by that name.
const BackendEntry* findBackend(const std::string& name);

}  // namespace engine
