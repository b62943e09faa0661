/*
 * Draws nodes into an off-screen texture by queueing a render group whose callbacks switch the
 * renderer to a framebuffer and back. open() pushes the group, visits made after it fill the
 * group, and end() pops it and asks for the queue to run unless a scene visit or an outer group is
 * still under way. The framebuffer is made on demand and tied to the context generation, so a new
 * context gets a new one. draw() shows the result through a flipped sprite.
 */
#include "engine/renderer/RenderTexture.h"

#include <memory>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    return finishCreate(new (std::nothrow) RenderTexture(),
                        [&](RenderTexture* t) { return t->initWithWidthAndHeight(width, height); });
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture()
{
    releaseFramebuffer();
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
}

bool RenderTexture::initWithWidthAndHeight(int width, int height)
{
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        log("RenderTexture: bad size %dx%d", width, height);
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Size(float(width), float(height)));
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0.0f) scale = 1.0f;
    // The fraction is cut off: 101 points at scale 1.5 give 151 pixels.
    pixelsWide_ = static_cast<int>(width * scale);
    pixelsHigh_ = static_cast<int>(height * scale);
    if (!Renderer::getInstance()) return true;  // inert without GL, see the header

    auto* texture = new (std::nothrow) Texture2D();
    if (!texture || !texture->initAsRenderTarget(pixelsWide_, pixelsHigh_)) {
        if (texture) texture->release();
        return false;
    }
    // Takes over the reference from new; from here on the destructor releases it, also when a
    // later step fails.
    texture_ = texture;
    if (!ensureFramebuffer()) return false;
    clear(0, 0, 0, 0);
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    sprite_->retain();
    // GL rows run bottom up, so the texture is upside down as an image.
    sprite_->setFlippedY(true);
    sprite_->setPosition(width * 0.5f, height * 0.5f);
    return true;
}

// Gives true at once while the framebuffer belongs to the living context, otherwise builds one
// around the texture. Called from init, from the queued begin callback and before pixels are read,
// so a context change in between is caught.
bool RenderTexture::ensureFramebuffer()
{
    if (!texture_ || !Renderer::getInstance()) return false;
    if (framebuffer_ && framebufferGeneration_ == Renderer::getContextGeneration()) return true;
    framebuffer_ = depthStencil_ = 0;  // names of an earlier context are gone with it
    unsigned textureName = texture_->getName();
    if (!textureName) return false;
    // Another target may be current while this runs, so its binding is put back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0);
    // Depth and stencil for nodes that clip with the stencil buffer.
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
#ifdef __EMSCRIPTEN__
    // WebGL 1 refuses the OES format; its packed depth-stencil (WebGL 2's as well) is
    // GL_DEPTH_STENCIL, attached at the one joint point.
    constexpr GLenum kDepthStencil = 0x84F9;            // GL_DEPTH_STENCIL
    constexpr GLenum kDepthStencilAttachment = 0x821A;  // GL_DEPTH_STENCIL_ATTACHMENT
    glRenderbufferStorage(GL_RENDERBUFFER, kDepthStencil, pixelsWide_, pixelsHigh_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER, depthStencil_);
#else
    // One packed buffer serves depth and stencil. It has the texture's size because OpenGL ES 2
    // wants all attachments of a framebuffer equally large.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, pixelsWide_, pixelsHigh_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
#endif
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Recorded before the status is judged, since releaseFramebuffer() deletes the names only when
    // the generation matches.
    framebufferGeneration_ = Renderer::getContextGeneration();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer %dx%d incomplete (0x%x)", pixelsWide_, pixelsHigh_, status);
        releaseFramebuffer();
        return false;
    }
    return true;
}

// Names are deleted only in the context that made them; in a later one the same numbers may belong
// to other objects.
void RenderTexture::releaseFramebuffer()
{
    if (framebuffer_ && Renderer::getInstance() && framebufferGeneration_ == Renderer::getContextGeneration()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &depthStencil_);
    }
    framebuffer_ = depthStencil_ = 0;
}

void RenderTexture::begin()
{
    open(false, Color4F());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    open(true, Color4F(r, g, b, a));
}

void RenderTexture::open(bool withClear, const Color4F& color)
{
    Renderer* renderer = Renderer::getInstance();
    if (!renderer || !texture_) return;
    if (open_) {
        log("RenderTexture: begin while already drawing into it");
        return;
    }
    open_ = true;
    // The queued group holds a reference until it has run (or is dropped unrun).
    retain();
    // std::function needs copyable callbacks, so both share one counted handle, and the reference
    // taken above is released when the last copy goes.
    std::shared_ptr<RenderTexture> self(this, [](RenderTexture* t) { t->release(); });
    Size points = getContentSize();
    renderer->pushGroup(
        getGlobalZOrder(),
        [self, withClear, color, points] {
            Renderer* r = Renderer::getInstance();
            if (!self->ensureFramebuffer()) return;
            // The viewport is in pixels but the projection in points, so at content scale 2 a node
            // 50 points wide covers 100 pixels.
            r->pushTarget(self->framebuffer_, Rect(0, 0, float(self->pixelsWide_), float(self->pixelsHigh_)),
                          points);
            if (withClear) r->clearTarget(color);
        },
        [self] {
            Renderer* r = Renderer::getInstance();
            // framebuffer_ is 0 after a failed ensureFramebuffer(), so a target is popped only
            // when one was pushed.
            if (self->framebuffer_) r->popTarget();
        });
}

void RenderTexture::end()
{
    Renderer* renderer = Renderer::getInstance();
    if (!renderer || !open_) return;
    open_ = false;
    renderer->popGroup();
    // During a scene visit drawScene() runs the queue later, and inside an outer group the queue
    // is not complete yet.
    if (!renderer->isDrawingScene() && renderer->getGroupDepth() == 0) renderer->render();
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visitInto(Node* node)
{
    if (!node) return;
    begin();
    Node* parent = node->getParent();
    node->visit(Renderer::getInstance(), parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY,
                0);
    end();
}

Image* RenderTexture::newImage()
{
    Renderer* renderer = Renderer::getInstance();
    if (!renderer || !texture_ || !ensureFramebuffer()) {
        log("RenderTexture: no pixels to read without a GL context");
        return nullptr;
    }
    if (open_) {
        log("RenderTexture: reading pixels between begin and end");
        return nullptr;
    }
    // Waiting draws must reach the texture before it is read. During a scene visit the queue is
    // left alone, and the image shows the texture as last drawn.
    if (!renderer->isDrawingScene()) renderer->render();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Image* image = renderer->newImage(0, 0, pixelsWide_, pixelsHigh_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName)
{
    if (fileName.empty()) {
        log("RenderTexture: no file name to save to");
        return false;
    }
    Image* image = newImage();
    if (!image) return false;
    std::string path = FileUtils::isAbsolutePath(fileName) ? fileName
                                                           : FileUtils::getInstance()->getWritablePath() + fileName;
    return image->saveToFile(path);
}

void RenderTexture::draw(Renderer* renderer, const AffineTransform& nodeToWorld, std::uint32_t flags)
{
    if (!renderer || !sprite_) return;
    // The sprite is not a child, so the node's global Z is copied to make it sort where the node
    // does.
    sprite_->setGlobalZOrder(getGlobalZOrder());
    sprite_->visit(renderer, nodeToWorld, flags);
}

}  // namespace engine
