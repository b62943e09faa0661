// Backend: where frames come from. One implementation per file (headless, EGL, SDL
// window); a program picks one by name from the backend table (BackendTable.h) and drives
// it around Director::mainLoop:
//
//   backend->init(view);
//   while (backend->pollEvents() && !director->hasEnded()) {
//       backend->beginFrame(); director->mainLoop(dt); backend->endFrame();
//   }
//   backend->shutdown();
//
// pollEvents delivers input to the view's handleTouch*/handleKey/handleText entry points.
// Capabilities not every backend has (reading the frame back, a window's icon, size and
// lifecycle) answer "not here" by default.
#pragma once

#include <functional>

namespace engine {

class GLView;
class Image;

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the backend for `view` (not retained; it must outlive shutdown()). False,
    // logged, when it cannot start.
    virtual bool init(GLView* view) = 0;
    // Delivers pending input to the view; false once the user or the system asked to quit.
    virtual bool pollEvents() = 0;
    virtual void beginFrame() = 0;
    // Presents the frame.
    virtual void endFrame() = 0;
    virtual void shutdown() = 0;
    virtual const char* name() const = 0;
    // pollEvents() answers false from now on.
    virtual void requestQuit() = 0;

    // Frame capture: the last frame as an autoreleased image (rows top first), or null
    // where frames cannot be read back; one pixel (frame pixels, origin bottom-left).
    virtual Image* captureFrame() const { return nullptr; }
    virtual bool readFramePixel(int x, int y, unsigned char rgba[4]) const;

    // A window's: its icon, whether the user may resize it (`resized` then hears the new
    // drawable size in pixels), and the calls for minimising and restoring it.
    virtual void setIcon(const Image& icon);
    virtual void setResizable(std::function<void(int width, int height)> resized);
    virtual void setLifecycleCallbacks(std::function<void()> didEnterBackground,
                                       std::function<void()> willEnterForeground);
};

}  // namespace engine
