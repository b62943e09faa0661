/*
 * Sets up an OpenGL ES 2 context that needs no window and gives it a framebuffer object to draw
 * into. create() joins the optional preload worker, opens the display, makes the context current
 * and builds the target last, because the GL calls in createTarget() need a current context. Once
 * the display is stored, a failing step goes through destroy(), which copes with a half-built
 * object. The preload thread is shared by the process and guarded by one mutex; the other state
 * belongs to each instance.
 */
#include "engine/backend/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/renderer/Image.h"

namespace engine {

namespace {

std::mutex gPreloadMutex;
// Reachable until create() joins it; never destroyed while joinable.
std::thread* gPreload = nullptr;

void waitForPreload()
{
    // The lock is held through the join, so a second caller blocks until the worker is done, then
    // finds null and returns. The worker never takes this mutex, so the join cannot deadlock.
    std::lock_guard<std::mutex> lock(gPreloadMutex);
    if (!gPreload) return;
    gPreload->join();
    delete gPreload;
    gPreload = nullptr;
}

// A process that preloaded but never made a context (a failed launch) still waits for the
// worker before exit tears the driver down under it.
struct PreloadJoiner {
    ~PreloadJoiner() { waitForPreload(); }
} gPreloadJoiner;

EGLDisplay openSurfacelessDisplay()
{
    // The entry point belongs to an extension, so it is looked up at run time. A null result is
    // reported as no display, which both callers check for.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

void EglContext::preloadDriver()
{
    std::lock_guard<std::mutex> lock(gPreloadMutex);
    // The pointer stays set after the worker has finished, until someone joins it, so a repeated
    // call cannot start a second thread.
    if (gPreload) return;
    gPreload = new std::thread([] {
        EGLDisplay display = openSurfacelessDisplay();
        EGLint major = 0, minor = 0;
        // create() initialises again (a no-op then) and reports any failure itself.
        if (display != EGL_NO_DISPLAY) eglInitialize(display, &major, &minor);
    });
}

void EglContext::waitForDriverPreload()
{
    waitForPreload();
}

EglContext::~EglContext()
{
    destroy();
}

bool EglContext::create(int width, int height, int depthBits, int stencilBits)
{
    // Calling create() again starts from nothing: the previous context and target go even if the
    // new size is then refused.
    destroy();
    if (width <= 0 || height <= 0) {
        log("EglContext: bad frame size %dx%d", width, height);
        return false;
    }
    waitForPreload();
    EGLDisplay display = openSurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("EglContext: no surfaceless EGL display (error 0x%x)", eglGetError());
        return false;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("EglContext: OpenGL ES not available");
        destroy();
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The surface type is left at EGL's default, the window bit, so a platform without windows may
    // match nothing. The call then succeeds with count 0, and the context is made without a
    // config.
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Surfaceless Mesa also takes a context without a config.
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                          contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        log("EglContext: cannot create a GLES2 context (error 0x%x)", eglGetError());
        destroy();
        return false;
    }
    // Stored before it is made current, so that destroy() can delete it if the next step fails.
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        log("EglContext: cannot make the context current (error 0x%x)", eglGetError());
        destroy();
        return false;
    }
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    Image::setMaxTextureSize(maxTextureSize);  // pictures larger than this are not decoded
    width_ = width;
    height_ = height;
    depthBits_ = depthBits;
    stencilBits_ = stencilBits;
    if (!createTarget()) {
        destroy();
        return false;
    }
    return true;
}

bool EglContext::createTarget()
{
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    // One packed buffer serves both attachments, so asking for either gives both: 16 depth bits
    // and 0 stencil bits still yield 24 and 8.
    if (depthBits_ > 0 || stencilBits_ > 0) {
        glGenRenderbuffers(1, &depthStencilBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
    }
    // On failure the GL names stay in the members, for destroy() or the next resize() to delete.
    // On success the new framebuffer is left bound, with the viewport covering it.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("EglContext: frame target %dx%d incomplete (0x%x)", width_, height_, status);
        return false;
    }
    glViewport(0, 0, width_, height_);
    return true;
}

void EglContext::destroyTarget()
{
    if (depthStencilBuffer_) glDeleteRenderbuffers(1, &depthStencilBuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    depthStencilBuffer_ = colorBuffer_ = framebuffer_ = 0;
}

bool EglContext::resize(int width, int height)
{
    // Bad sizes are refused before the old target is touched, so resize(0, 480) leaves it usable.
    if (!context_ || width <= 0 || height <= 0) return false;
    destroyTarget();
    width_ = width;
    height_ = height;
    return createTarget();
}

void EglContext::destroy()
{
    if (context_) {
        // The target is deleted while its context is still current. The context is then released
        // before it is destroyed, as EGL puts off destroying one that is current.
        destroyTarget();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = nullptr;
    }
    // The display stays initialised: it is one per process, and terminating it unloads
    // the driver, which the next context would load again.
    display_ = nullptr;
    width_ = height_ = 0;
}

}  // namespace engine
