/*
 * Draws a rectangle of a texture as one tinted quad. The init and setter paths from a file, a
 * texture or a sprite frame converge on the three-argument setTextureRect(), which stores the
 * region, sets the content size and has updateGeometry() rebuild the quad in node space. draw()
 * then only transforms and tints a copy of that quad, so whatever alters the region, offset or
 * flips must rebuild it first. Texture, frame and program are retained while held, and the blend
 * mode follows the texture until setBlendFunc() fixes it.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// Texels per point, used to turn rects in points into texture coordinates; a zero or negative
// factor counts as 1.
float contentScale()
{
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

// In points. A null texture yields an empty rect, which draw() skips.
Rect wholeTexture(Texture2D* texture)
{
    if (!texture) return Rect::ZERO;
    Size size = texture->getContentSize();
    return Rect(0, 0, size.width, size.height);
}

}  // namespace

Sprite* Sprite::create()
{
    return createWithInit<Sprite>();
}

Sprite* Sprite::create(const std::string& filename)
{
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() = default;

Sprite::~Sprite()
{
    if (texture_) texture_->release();
    if (frame_) frame_->release();
    if (program_) program_->release();
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Sprite: cannot load %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Sprite: cannot load %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    return initWithTexture(texture, wholeTexture(texture), false);
}

// A null texture is accepted: init() relies on this to make an empty sprite that draws nothing
// until it is given a texture.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    assignRetained(texture_, texture);
    updateBlendFromTexture();
    // Cleared before setTextureRect(), whose geometry update reads it.
    unflippedOffset_ = Vec2::ZERO;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    // This first pass sets up the node with the trimmed size; setSpriteFrame() then replaces it
    // with the frame's original size and offset, and retains the frame.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture)
{
    // With a frame set, even the same texture must go on, to drop the frame and show the whole
    // image. Without one, the current rect is kept.
    if (texture == texture_ && !frame_) return;
    // Taken before the frame is released, since the frame may be what keeps this texture alive.
    assignRetained(texture_, texture);
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    updateBlendFromTexture();
    unflippedOffset_ = Vec2::ZERO;
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // A failed load leaves the sprite showing what it had.
    if (!texture) {
        log("Sprite: cannot load %s", filename.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// The rect is in points and its size is the upright one even when rotated. The content size is the
// untrimmed size, so trimmed frames keep the same anchor and layout as the full image.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    rect_ = rect;
    rotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
    updateGeometry();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    assignRetained(frame_, frame);
    // Frames cut from one texture, as in an animation, skip the retain and the blend choice.
    if (frame->getTexture() != texture_) {
        assignRetained(texture_, frame->getTexture());
        updateBlendFromTexture();
    }
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Compares the region, not the pointer: two frames with the same texture, rect and rotation both
// count as displayed, whatever their offsets.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

void Sprite::setFlippedX(bool flipped)
{
    if (flipped == flippedX_) return;
    flippedX_ = flipped;
    updateGeometry();
}

void Sprite::setFlippedY(bool flipped)
{
    if (flipped == flippedY_) return;
    flippedY_ = flipped;
    updateGeometry();
}

void Sprite::setBlendFunc(const BlendFunc& blend)
{
    blend_ = blend;
    // From now on a change of texture no longer picks the blend.
    blendFixed_ = true;
}

void Sprite::updateBlendFromTexture()
{
    if (blendFixed_) return;
    // No texture counts as premultiplied.
    bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    blend_ = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setGLProgram(GLProgram* program)
{
    assignRetained(program_, program);
}

void Sprite::updateGeometry()
{
    // Where the rect sits in the content: centred, moved by the frame offset (mirrored
    // along a flipped axis so a trimmed frame flips about the untrimmed centre).
    Vec2 offset(flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    // For example, a 60x40 rect in a 100x80 original with offset (5, -10) starts at (25, 10) and
    // ends at (85, 50). Flipped in x it spans 15 to 75, the mirror image about the centre at 50.
    offsetPosition_ = Vec2(offset.x + (untrimmedSize_.width - rect_.size.width) * 0.5f,
                           offset.y + (untrimmedSize_.height - rect_.size.height) * 0.5f);
    float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    local_.bl.x = x1; local_.bl.y = y1;
    local_.br.x = x2; local_.br.y = y1;
    local_.tl.x = x1; local_.tl.y = y2;
    local_.tr.x = x2; local_.tr.y = y2;

    // Positions are already updated; the texture coordinates stay as they were, which avoids
    // dividing by a zero size.
    if (!texture_ || texture_->getPixelsWide() == 0 || texture_->getPixelsHigh() == 0) return;
    // For example, at scale 2 in a 200x400 texture, a 30x40 rect at (10, 20) gives u 0.1 to 0.4
    // and v 0.1 to 0.3. Rotated, it covers 80x60 texels: u 0.1 to 0.5, v 0.1 to 0.25.
    const float scale = contentScale();
    const float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    const float px = rect_.origin.x * scale, py = rect_.origin.y * scale;
    // v = 0 is the top row of the texture. A rotated frame is stored turned 90 degrees
    // clockwise, so it covers rect.height x rect.width texels.
    const float pw = (rotated_ ? rect_.size.height : rect_.size.width) * scale;
    const float ph = (rotated_ ? rect_.size.width : rect_.size.height) * scale;
    float left = px / w, right = (px + pw) / w, top = py / h, bottom = (py + ph) / h;
    if (!rotated_) {
        // Flips swap texture coordinates and leave the corners in place, so bl remains the
        // bottom-left vertex.
        if (flippedX_) std::swap(left, right);
        if (flippedY_) std::swap(top, bottom);
        local_.bl.u = left;  local_.bl.v = bottom;
        local_.br.u = right; local_.br.v = bottom;
        local_.tl.u = left;  local_.tl.v = top;
        local_.tr.u = right; local_.tr.v = top;
    } else {
        // Upright left edge runs along the stored top edge, upright bottom down the stored left edge.
        if (flippedX_) std::swap(top, bottom);
        // The axes trade places here: upright x runs along v, so flippedX_ swaps top and bottom
        // while flippedY_ swaps left and right.
        if (flippedY_) std::swap(left, right);
        local_.bl.u = left;  local_.bl.v = top;
        local_.br.u = left;  local_.br.v = bottom;
        local_.tl.u = right; local_.tl.v = top;
        local_.tr.u = right; local_.tr.v = bottom;
    }
}

// Uses the displayed colour and opacity, which include what the parent cascades.
void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld, std::uint32_t /*flags*/)
{
    if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const Color3B& color = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    Color4B tint(color.r, color.g, color.b, opacity);
    // Premultiplied texels need a tint scaled by the opacity too, or a fading sprite would stay
    // too bright. Colour 200 at opacity 128 becomes 200 * 128 / 255 = 100; the product is computed
    // as int, so it doesn't overflow eight bits.
    if (texture_->hasPremultipliedAlpha()) {
        tint.r = static_cast<std::uint8_t>(color.r * opacity / 255);
        tint.g = static_cast<std::uint8_t>(color.g * opacity / 255);
        tint.b = static_cast<std::uint8_t>(color.b * opacity / 255);
    }
    // A copy, because local_ must stay in node space for the next frame's transform.
    Quad quad = local_;
    for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        Vec2 world = nodeToWorld.apply(Vec2(v->x, v->y));
        v->x = world.x;
        v->y = world.y;
        v->color = tint;
    }
    renderer->addQuad(getGlobalZOrder(), texture_, program_, blend_, quad);
}

}  // namespace engine
