// EglContext: an OpenGL ES 2 context on EGL's surfaceless Mesa platform (no display, no
// window), drawing into a framebuffer object of the frame size that stands in for the
// window. Pixels are read back from it with glReadPixels.
#pragma once

namespace engine {

class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Starts the driver's loading (the EGL display's initialisation, which loads Mesa and
    // LLVM) on a worker, so that a launch's own work overlaps it; create() waits for it.
    // Later calls do nothing until create() has taken the first.
    static void preloadDriver();
    // Waits for a preload still running. A run that ends without a context calls it
    // before it returns: exit would unload the driver under the worker.
    static void waitForDriverPreload();
    // Creates and makes current the context and its target. Depth and stencil bits of 0
    // leave those buffers out. False (and a log line) when EGL or GL refuses.
    bool create(int width, int height, int depthBits, int stencilBits);
    // New target size; the old contents are lost.
    bool resize(int width, int height);
    void destroy();

    bool isValid() const { return context_ != nullptr; }
    unsigned getFramebuffer() const { return framebuffer_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    bool createTarget();
    void destroyTarget();

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 0;
    int stencilBits_ = 0;
};

}  // namespace engine
