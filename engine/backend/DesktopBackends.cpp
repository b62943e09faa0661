// The desktop's backend table: an SDL window, EGL off screen, and the headless fallback.
#include "engine/backend/BackendTable.h"
#include "engine/backend/EglBackend.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"

namespace engine {

namespace {

// Only sdl has an availability check; egl counts as available without one, so the result of its
// init() still has to be tested. Callers must test the function pointers for null before calling
// them, except make, which each entry sets.
const BackendEntry kEntries[] = {
    {"sdl", "a display", &SdlBackend::displayWorks, nullptr, nullptr,
     [] { return std::unique_ptr<Backend>(new SdlBackend()); }},
    {"egl", "a GL driver", nullptr, &EglBackend::preloadDriver, &EglBackend::waitForDriverPreload,
     [] { return std::unique_ptr<Backend>(new EglBackend()); }},
    {"headless", "nothing", nullptr, nullptr, nullptr, [] { return std::unique_ptr<Backend>(new HeadlessBackend()); }},
};

}  // namespace

const BackendEntry* backendEntries(std::size_t& count)
{
    count = sizeof(kEntries) / sizeof(kEntries[0]);
    return kEntries;
}

const BackendEntry* findBackend(const std::string& name)
{
    std::size_t count = 0;
    const BackendEntry* entries = backendEntries(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Compares the text exactly, so "SDL" does not find "sdl". The result points into the
        // static table and must not be freed.
        if (name == entries[i].name) return &entries[i];
    }
    return nullptr;
}

}  // namespace engine
