// HeadlessBackend: no window, no GL. Frames are only counted; input comes from whoever
// calls the view's entry points (tests, the demo's autoplay). Quits when asked to.
#pragma once

#include <cstdint>

#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    bool init(GLView* view) override;
    bool pollEvents() override { return view_ && !quitRequested_; }
    void beginFrame() override;
    void endFrame() override;
    void shutdown() override;
    const char* name() const override { return "headless"; }

    // The next pollEvents() returns false.
    void requestQuit() override { quitRequested_ = true; }
    uint64_t getPresentedFrames() const { return presentedFrames_; }

private:
    GLView* view_ = nullptr;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    uint64_t presentedFrames_ = 0;
};

}  // namespace engine
