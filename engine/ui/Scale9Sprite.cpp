/*
 * Draws a sprite frame as one stretched quad or as up to nine pieces. Every picture change ends in
 * the setSpriteFrame that takes a pointer, which keeps the original size in step with the frame.
 * Setters mark the quads dirty, and draw or the quad getters rebuild them on demand. The rebuild
 * clamps the insets, splits each axis of the content size with splitAxis and hands matching source
 * and destination rectangles to addPiece.
 */
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/FrameQuads.h"

namespace engine {
namespace ui {

namespace {

// Splits `length` of the destination into the first cap, the stretched middle and the
// last cap; caps that do not fit shrink in proportion.
void splitAxis(float length, float first, float last, float& outFirst, float& outMiddle, float& outLast)
{
    // Caps of 20 and 30 in a length of 100 leave a middle of 50. In a length of 25 the factor is
    // 0.5, so they become 10 and 15 with no middle.
    const float caps = first + last;
    if (caps > length) {
        // Caps of zero reach this branch only with a negative length; the test then avoids a
        // division by zero.
        const float f = caps > 0.0f ? length / caps : 0.0f;
        outFirst = first * f;
        outLast = last * f;
        outMiddle = 0.0f;
    } else {
        outFirst = first;
        outLast = last;
        outMiddle = length - caps;
    }
}

}  // namespace

Scale9Sprite::~Scale9Sprite()
{
    if (frame_) frame_->release();
}

Scale9Sprite* Scale9Sprite::create()
{
    return createWithInit<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    return finishCreate(new (std::nothrow) Scale9Sprite(),
                        [&](Scale9Sprite* s) { return s->initWithFile(file, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return finishCreate(new (std::nothrow) Scale9Sprite(),
                        [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return finishCreate(new (std::nothrow) Scale9Sprite(),
                        [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

bool Scale9Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets)
{
    if (!init()) return false;
    capInsets_ = capInsets;
    return setTextureFile(file);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    if (!init()) return false;
    capInsets_ = capInsets;
    return setSpriteFrame(name);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!init()) return false;
    // Refused here because setSpriteFrame takes null as a request to clear the picture and returns
    // true.
    if (!frame) {
        log("Scale9Sprite: null sprite frame");
        return false;
    }
    capInsets_ = capInsets;
    return setSpriteFrame(frame);
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    assignRetained(frame_, frame);
    originalSize_ = frame_ ? frame_->getRect().size : Size::ZERO;
    // The base method is called on purpose: the override would switch sizeFollowsPicture_ off, and
    // the next picture would no longer set the size.
    if (sizeFollowsPicture_) Node::setContentSize(originalSize_);
    quadsDirty_ = true;
    return true;
}

bool Scale9Sprite::setSpriteFrame(const std::string& frameName)
{
    if (frameName.empty()) {
        clearPicture();
        return true;
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // Called with null too, so an unknown name removes the old picture before false is returned.
    setSpriteFrame(frame);
    if (!frame) {
        log("Scale9Sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    return true;
}

bool Scale9Sprite::setTextureFile(const std::string& file)
{
    if (file.empty()) {
        clearPicture();
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);  // logs a missing file
    if (!texture) {
        clearPicture();
        return false;
    }
    const Size size = texture->getContentSize();
    setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height)));
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    capInsets_ = capInsets;
    quadsDirty_ = true;
}

Rect Scale9Sprite::getCapInsets() const
{
    // The default is worked out on each call from the current picture, so it follows a change of
    // picture: 90 by 60 gives the rectangle 30, 20, 30, 20.
    if (capInsets_ != Rect::ZERO) return capInsets_;
    const float w = originalSize_.width, h = originalSize_.height;
    return Rect(w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f);
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size)
{
    // From here on the size is the caller's: later pictures are stretched to it, and nothing in
    // this class turns the flag back on.
    sizeFollowsPicture_ = false;
    Node::setContentSize(size);
    quadsDirty_ = true;
}

void Scale9Sprite::setScale9Enabled(bool enabled)
{
    if (scale9Enabled_ == enabled) return;
    scale9Enabled_ = enabled;
    quadsDirty_ = true;
}

void Scale9Sprite::addPiece(const Rect& source, const Rect& dest)
{
    // Pieces with no area take no slot, so the array fills without gaps. A rebuild resets the
    // count and makes at most nine calls, which keeps the index inside quads_.
    if (dest.size.width <= 0.0f || dest.size.height <= 0.0f) return;
    setFrameQuad(quads_[quadCount_++], *frame_, source, dest);
}

void Scale9Sprite::updateQuads()
{
    quadsDirty_ = false;
    quadCount_ = 0;
    // Has to come before any addPiece, which dereferences the frame. The count is already zero, so
    // no quads of an earlier picture remain in use.
    if (!frame_) return;
    const Size& size = getContentSize();
    const float w = originalSize_.width, h = originalSize_.height;
    if (!scale9Enabled_) {
        addPiece(Rect(0.0f, 0.0f, w, h), Rect(0.0f, 0.0f, size.width, size.height));
        return;
    }
    // Insets clamped to the picture, so a bad rect cannot sample outside the frame.
    const Rect insets = getCapInsets();
    // The start is clamped first and the centre then to what remains, so the last cap cannot be
    // negative. In a picture 60 wide, an inset at 50 with width 20 gives left 50, centre 10, right
    // 0.
    const float left = std::clamp(insets.getMinX(), 0.0f, w);
    const float centreW = std::clamp(insets.size.width, 0.0f, w - left);
    const float top = std::clamp(insets.getMinY(), 0.0f, h);
    const float centreH = std::clamp(insets.size.height, 0.0f, h - top);
    const float right = w - left - centreW, bottom = h - top - centreH;

    float dl, dc, dr, dt, dm, db;
    // A picture 60 wide with caps of 20, drawn 200 wide, gets columns of 20, 160 and 20.
    splitAxis(size.width, left, right, dl, dc, dr);
    splitAxis(size.height, top, bottom, dt, dm, db);

    const float srcX[3] = {0.0f, left, left + centreW};
    // Source sizes stay those of the picture even where splitAxis shrank the caps, so a small box
    // shows whole corners scaled down, not cropped ones.
    const float srcW[3] = {left, centreW, right};
    const float dstX[3] = {0.0f, dl, dl + dc};
    const float dstW[3] = {dl, dc, dr};
    // Rows from the top: source y grows downwards, destination y upwards.
    const float srcY[3] = {0.0f, top, top + centreH};
    const float srcH[3] = {top, centreH, bottom};
    // With dt 10, dm 30 and db 10 the top row starts at y 40, the middle row at 10 and the bottom
    // row at 0.
    const float dstY[3] = {db + dm, db, 0.0f};
    const float dstH[3] = {dt, dm, db};
    // Quads are stored row by row from the top left. As empty pieces are skipped, an index does
    // not name a fixed piece: with a left inset of zero, quad 0 is the top middle.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            addPiece(Rect(srcX[column], srcY[row], srcW[column], srcH[row]),
                     Rect(dstX[column], dstY[row], dstW[column], dstH[row]));
        }
    }
}

std::size_t Scale9Sprite::getQuadCount()
{
    if (quadsDirty_) updateQuads();
    return quadCount_;
}

const Quad& Scale9Sprite::getQuad(std::size_t index)
{
    if (quadsDirty_) updateQuads();
    // The index is capped at the last array slot, not at the count. Slots from quadCount_ on are
    // not written by the latest layout, so callers should stay below getQuadCount().
    return quads_[std::min(index, std::size_t(8))];
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t /*flags*/)
{
    if (!renderer || !frame_) return;
    if (quadsDirty_) updateQuads();
    drawFrameQuads(renderer, frame_->getTexture(), quads_, quadCount_, nodeToWorld, getDisplayedColor(),
                   getDisplayedOpacity(), getGlobalZOrder());
}

}  // namespace ui
}  // namespace engine
