// EglBackend: frames without a display. An OpenGL ES 2 context on EGL's surfaceless
// Mesa platform renders each frame into an off-screen target of the GL view's frame size;
// the director draws through the renderer, and captureFrame() reads the pixels back.
// No input devices: tests and the demo feed input through the GL view.
//
// Implemented: init (context + renderer as the director's scene drawer), pollEvents
// (false once quit was requested), beginFrame/endFrame, shutdown, frame capture.
#pragma once

#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

class EglContext;
class Image;

class EglBackend : public Backend {
public:
    EglBackend();
    ~EglBackend() override;

    // See EglContext::preloadDriver: call early (at launch); init() waits for it.
    static void preloadDriver();
    // See EglContext::waitForDriverPreload.
    static void waitForDriverPreload();
    bool init(GLView* view) override;
    bool pollEvents() override;
    void beginFrame() override;
    void endFrame() override;
    void shutdown() override;
    const char* name() const override { return "egl"; }

    void requestQuit() override { quit_ = true; }
    // The last frame as an autoreleased image (rows top first), or null.
    Image* captureFrame() const override;
    // Reads one pixel of the frame (x, y in frame pixels, origin bottom-left).
    bool readFramePixel(int x, int y, unsigned char rgba[4]) const override;

private:
    std::unique_ptr<EglContext> context_;
    bool quit_ = false;
};

}  // namespace engine
