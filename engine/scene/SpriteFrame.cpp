/*
 * Builds frames that hold their rect, offset and original size twice, in pixels and in points.
 * Input in points is scaled up to pixels and passed to the pixel initialiser, which stores both
 * forms, so the points are derived in one place. The scale is read from the director during
 * creation and is not kept, so a later change of scale leaves a frame's point values as they were.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

float contentScale()
{
    // A zero or negative factor counts as 1, because the pixel initialiser divides by it.
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

Rect scaled(const Rect& r, float s)
{
    return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}

}  // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    return finishCreate(new (std::nothrow) SpriteFrame(), [&](SpriteFrame* f) {
        return f->initWithTexture(texture, rect, rotated, offset, originalSize);
    });
}

SpriteFrame* SpriteFrame::createWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                    const Vec2& offset, const Size& originalSize)
{
    return finishCreate(new (std::nothrow) SpriteFrame(), [&](SpriteFrame* f) {
        return f->initWithTextureInPixels(texture, rect, rotated, offset, originalSize);
    });
}

SpriteFrame::~SpriteFrame()
{
    if (texture_) texture_->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    float s = contentScale();
    // With a scale of 2, a 50 x 20 point rect becomes 100 x 40 pixels here, and the pixel
    // initialiser divides it back to 50 x 20.
    return initWithTextureInPixels(texture, scaled(rect, s), rotated, offset * s, originalSize * s);
}

bool SpriteFrame::initWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize)
{
    // Checked before any field is written, so a failed init changes nothing.
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    float s = contentScale();
    setTexture(texture);
    rectInPixels_ = rect;
    rect_ = scaled(rect, 1.0f / s);
    rotated_ = rotated;
    offsetInPixels_ = offset;
    offset_ = offset / s;
    originalSizeInPixels_ = originalSize;
    originalSize_ = originalSize / s;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    // Only the texture changes; the rects, offset and sizes stay and now apply to the new one.
    assignRetained(texture_, texture);
}

SpriteFrame* SpriteFrame::clone() const
{
    // Starts from the pixel values, so the clone's points follow the current scale. The texture is
    // shared, not copied.
    return createWithTextureInPixels(texture_, rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
}

}  // namespace engine
