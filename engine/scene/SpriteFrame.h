// SpriteFrame: one picture inside a texture: its rect in the texture, whether it is stored
// rotated (90 degrees clockwise in a sprite sheet), and the offset and original size of
// the untrimmed picture. Rects and sizes are kept in pixels and in points.
#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // A frame of the image file (through the texture cache); rect in points. Null when the
    // image does not load.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // rect, offset and originalSize in points.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // Pixel variant, for sprite sheets (whose numbers are pixels).
    static SpriteFrame* createWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                  const Vec2& offset, const Size& originalSize);

    // The sheet worker makes and replaces frames that sprites on the main thread hold.
    SpriteFrame() { shareAcrossThreads(); }
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool initWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);

    // Rect in the texture; for a rotated frame its width and height are those of the
    // upright picture (the texture holds it turned).
    const Rect& getRect() const { return rect_; }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed rect relative to the centre of the original picture.
    const Vec2& getOffset() const { return offset_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);

    SpriteFrame* clone() const;

private:
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offset_;
    Vec2 offsetInPixels_;
    Size originalSize_;
    Size originalSizeInPixels_;
};

}  // namespace engine
