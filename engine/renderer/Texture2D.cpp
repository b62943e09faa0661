/*
 * Keeps a picture's pixels in one of two places: an Image in memory until something asks for the
 * GL name, or a GL texture after that. getName() drives the move to GL through upload(), and
 * onContextWillBeDestroyed() drives the way back through readBack() and deleteGLName(). A
 * file-wide list of textures holding a name tells that last step which ones to save. The context
 * generation stored with a name decides whether it still counts, and the GL work goes through the
 * current Renderer.
 */
#include "engine/renderer/Texture2D.h"

#include <algorithm>

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Textures that hold a GL name, so a dying context can move them back to memory.
// Main thread only, like every GL call. Never destroyed, so textures released by other
// singletons at exit can still take themselves off it.
std::vector<Texture2D*>& uploadedTextures()
{
    static auto* list = new std::vector<Texture2D*>();
    return *list;
}

void forgetUploaded(Texture2D* texture)
{
    auto& list = uploadedTextures();
    list.erase(std::remove(list.begin(), list.end(), texture), list.end());
}

}  // namespace

Texture2D* Texture2D::create()
{
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (texture) texture->autorelease();
    return texture;
}

// The loading layer's sheet worker retains textures (through the frames it makes) while the
// main thread holds them.
Texture2D::Texture2D() { shareAcrossThreads(); }

Texture2D::~Texture2D()
{
    deleteGLName();
    if (image_) image_->release();
}

// The new copy is complete before the old pixels or GL name are dropped, so a failure leaves this
// texture's contents as they were.
bool Texture2D::initWithImage(Image* image)
{
    if (!image || image->isEmpty()) {
        log("Texture2D: no image data");
        return false;
    }
    auto* copy = new (std::nothrow) Image();
    if (!copy) return false;
    // Size and alpha flag are read before takePixels(), which empties the image.
    int width = image->getWidth();
    int height = image->getHeight();
    bool premultiplied = image->hasPremultipliedAlpha();
    std::vector<std::uint8_t> pixels = image->takePixels();
    if (!copy->initWithRawData(pixels.data(), width, height, premultiplied)) {
        copy->release();
        return false;
    }
    deleteGLName();
    if (image_) image_->release();
    image_ = copy;
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    return true;
}

// Goes through a temporary Image whose pixels initWithImage() takes over; only the emptied shell
// is released here.
bool Texture2D::initWithData(const std::uint8_t* rgba, int width, int height, bool premultiplied)
{
    auto* image = new (std::nothrow) Image();
    if (!image) return false;
    bool ok = image->initWithRawData(rgba, width, height, premultiplied) && initWithImage(image);
    image->release();
    return ok;
}

// Both checks come before the old contents are dropped. No memory copy exists afterwards, so
// readBack() is what carries the drawn pixels into a later context, where they upload like an
// ordinary picture.
bool Texture2D::initAsRenderTarget(int width, int height)
{
    if (!Renderer::getInstance()) {
        log("Texture2D: render target needs a GL context");
        return false;
    }
    if (width <= 0 || height <= 0) {
        log("Texture2D: bad render target size %dx%d", width, height);
        return false;
    }
    deleteGLName();
    if (image_) {
        image_->release();
        image_ = nullptr;
    }
    width_ = width;
    height_ = height;
    premultiplied_ = true;
    Renderer* renderer = Renderer::getInstance();
    glGenTextures(1, &name_);
    renderer->bindTexture(name_);
    // A null pointer only reserves storage: the pixels are undefined until something clears or
    // draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    applyFilter();
    contextGeneration_ = Renderer::getContextGeneration();
    uploadedTextures().push_back(this);
    return true;
}

// A 512 pixel wide texture at scale factor 2 is 256 points wide.
Size Texture2D::getContentSize() const
{
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0.0f) scale = 1.0f;
    return Size(width_ / scale, height_ / scale);
}

// A new context can hand out the same numbers again, so a nonzero name counts only in the
// generation that made it.
bool Texture2D::isUploaded() const
{
    return name_ != 0 && Renderer::getInstance() && contextGeneration_ == Renderer::getContextGeneration();
}

unsigned Texture2D::getName()
{
    if (isUploaded()) return name_;
    if (!Renderer::getInstance()) return 0;
    return upload() ? name_ : 0;
}

bool Texture2D::upload()
{
    if (!image_ || image_->isEmpty()) return false;
    Renderer* renderer = Renderer::getInstance();
    // Any earlier name here belongs to a dead context, so it is overwritten, not deleted: its
    // number may now be another texture's.
    name_ = 0;
    glGenTextures(1, &name_);
    renderer->bindTexture(name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_->getData());
    applyFilter();
    contextGeneration_ = Renderer::getContextGeneration();
    uploadedTextures().push_back(this);
    image_->release();
    image_ = nullptr;
    return true;
}

// Sets parameters on whichever texture is bound, so callers bind first. ES 2 samples textures
// whose sides are not powers of two only with edge clamping and no mipmaps.
void Texture2D::applyFilter()
{
    GLint filter = antiAlias_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The choice is remembered in antiAlias_, so a texture still in memory gets it at upload.
void Texture2D::setAntiAliasTexParameters()
{
    antiAlias_ = true;
    if (isUploaded()) {
        Renderer::getInstance()->bindTexture(name_);
        applyFilter();
    }
}

void Texture2D::setAliasTexParameters()
{
    antiAlias_ = false;
    if (isUploaded()) {
        Renderer::getInstance()->bindTexture(name_);
        applyFilter();
    }
}

// ES 2 cannot read a texture directly, so it is attached to a temporary framebuffer and read from
// there. The earlier binding is restored afterwards. A 100x50 texture needs 20000 bytes.
void Texture2D::readBack()
{
    if (!isUploaded()) return;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    if (!ok) {
        log("Texture2D: cannot read back a %dx%d texture", width_, height_);
        return;
    }
    // Memory rows follow texture rows, so a later upload gives the same texture.
    auto* image = new (std::nothrow) Image();
    if (image && image->initWithRawData(pixels.data(), width_, height_, premultiplied_)) {
        if (image_) image_->release();
        image_ = image;
    } else if (image) {
        image->release();
    }
}

// The GL delete is skipped when the name's context is gone; the name is then simply dropped.
void Texture2D::deleteGLName()
{
    if (name_ == 0) return;
    forgetUploaded(this);
    if (isUploaded()) {
        // The renderer caches bindings by name. Without this, a new texture given the same number
        // could look already bound.
        Renderer::getInstance()->forgetTexture(name_);
        glDeleteTextures(1, &name_);
    }
    name_ = 0;
}

void Texture2D::onContextWillBeDestroyed()
{
    // Walks a copy because deleteGLName() erases from the real list. The context and renderer must
    // still exist, or readBack() and deleteGLName() would skip their GL work.
    std::vector<Texture2D*> list = uploadedTextures();
    for (Texture2D* texture : list) {
        texture->readBack();
        texture->deleteGLName();
    }
    uploadedTextures().clear();
}

}  // namespace engine
