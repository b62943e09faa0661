// Backend: where frames come from. One implementation per file (headless, EGL, SDL
// window); the launcher picks one and drives it around Director::mainLoop:
//
//   backend->init(view);
//   while (backend->pollEvents() && !director->hasEnded()) {
//       backend->beginFrame(); director->mainLoop(dt); backend->endFrame();
//   }
//   backend->shutdown();
//
// pollEvents delivers input to the view's handleTouch*/handleKey/handleText entry points.
#pragma once

namespace engine {

class GLView;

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
};

}  // namespace engine
