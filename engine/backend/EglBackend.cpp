/*
 * Draws frames into the framebuffer of an EglContext sized to the view, with nothing shown on a
 * screen. init creates the context, then the renderer on top of it, and hands that to the
 * Director; shutdown undoes this in reverse. Finished frames are read back through captureFrame
 * and readFramePixel.
 */
#include "engine/backend/EglBackend.h"

#include <GLES2/gl2.h>

#include "engine/backend/EglContext.h"
#include "engine/base/Log.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

EglBackend::EglBackend() = default;

EglBackend::~EglBackend()
{
    shutdown();
}

void EglBackend::preloadDriver()
{
    EglContext::preloadDriver();
}

void EglBackend::waitForDriverPreload()
{
    EglContext::waitForDriverPreload();
}

bool EglBackend::init(GLView* view)
{
    if (!view) {
        log("EglBackend: no GL view");
        return false;
    }
    Size frame = view->getFrameSize();
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    context_ = std::make_unique<EglContext>();
    if (!context_->create(static_cast<int>(frame.width), static_cast<int>(frame.height), attrs.depth,
                          attrs.stencil)) {
        // Dropping the context on failure leaves context_ null, which makes a later shutdown() do
        // nothing.
        context_.reset();
        return false;
    }
    Renderer* renderer = Renderer::createInstance(context_->getFramebuffer(), context_->getWidth(),
                                                  context_->getHeight());
    if (!renderer) {
        context_.reset();
        return false;
    }
    Director::getInstance()->setSceneDrawer(renderer);
    quit_ = false;
    return true;
}

// Delivers no input to the view; it only reports whether quitting was requested.
bool EglBackend::pollEvents()
{
    return !quit_;
}

void EglBackend::beginFrame() {}

void EglBackend::endFrame()
{
    // Nothing to present; flushing keeps the frame's cost inside the frame.
    if (context_) glFlush();
}

void EglBackend::shutdown()
{
    if (!context_) return;
    Director* director = Director::getInstance();
    // Detached only if the Director still uses this renderer, so a drawer set by someone else
    // stays in place.
    if (director->getSceneDrawer() == Renderer::getInstance()) director->setSceneDrawer(nullptr);
    // Destroyed while the context still exists, since releasing GL objects needs one.
    Renderer::destroyInstance();
    context_.reset();
}

Image* EglBackend::captureFrame() const
{
    Renderer* renderer = Renderer::getInstance();
    if (!context_ || !renderer) return nullptr;
    // Bound explicitly, because drawing may have left another framebuffer bound and the read would
    // come from that one.
    glBindFramebuffer(GL_FRAMEBUFFER, context_->getFramebuffer());
    return renderer->newImage(0, 0, context_->getWidth(), context_->getHeight());
}

bool EglBackend::readFramePixel(int x, int y, unsigned char rgba[4]) const
{
    Renderer* renderer = Renderer::getInstance();
    // Coordinates run from 0 to size minus 1: at width 640, x 639 is accepted and 640 refused,
    // leaving rgba untouched.
    if (!context_ || !renderer || x < 0 || y < 0 || x >= context_->getWidth() || y >= context_->getHeight()) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, context_->getFramebuffer());
    return renderer->readPixels(x, y, 1, 1, rgba);
}

}  // namespace engine
