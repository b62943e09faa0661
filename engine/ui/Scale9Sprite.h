// Scale9Sprite: a picture cut into nine pieces by its cap insets, so it can be drawn at
// any preferred size: the four corners keep their size, the edges stretch along one axis
// and the centre along both. A preferred size smaller than two corners shrinks the
// corners in proportion rather than overlapping them. With nine-slicing off it draws the
// whole picture stretched to the preferred size (the plain look widgets use by default).
//
// The picture is a sprite frame: a frame of the sprite-frame cache, or the whole of an
// image file through the texture cache. A picture that cannot be found leaves the sprite
// empty (it draws nothing) and logs. Until setPreferredSize or setContentSize is called,
// the size follows the picture.
#pragma once

#include <string>

#include "engine/renderer/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

namespace ui {

class Scale9Sprite : public Node {
public:
    // An empty sprite.
    static Scale9Sprite* create();
    // From an image file; null (logged) when it does not load. Zero insets: middle third.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    // From a frame of the sprite-frame cache; null (logged) when there is none.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    Scale9Sprite() = default;
    ~Scale9Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    // Replace the picture. A null frame, an empty name or a missing picture leaves the
    // sprite empty; the missing cases return false (logged). The cap insets are kept.
    bool setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& frameName);
    bool setTextureFile(const std::string& file);
    void clearPicture() { setSpriteFrame(static_cast<SpriteFrame*>(nullptr)); }
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool hasPicture() const { return frame_ != nullptr; }

    // The stretchable centre, in points of the picture from its top-left corner. A zero
    // rect means the middle third on both axes (also what getCapInsets reports then).
    void setCapInsets(const Rect& capInsets);
    Rect getCapInsets() const;

    // The size the picture is drawn at (the content size).
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    // The picture's own size (zero when empty).
    const Size& getOriginalSize() const { return originalSize_; }

    // On by default; off draws the whole picture as one stretched quad.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

    // The quads of the last layout, node space (for tests and diagnostics).
    std::size_t getQuadCount();
    const Quad& getQuad(std::size_t index);

private:
    void updateQuads();
    void addPiece(const Rect& source, const Rect& dest);

    SpriteFrame* frame_ = nullptr;  // retained
    Rect capInsets_;                // as set; zero: middle third
    Size originalSize_;
    bool scale9Enabled_ = true;
    bool sizeFollowsPicture_ = true;
    bool quadsDirty_ = true;
    Quad quads_[9];
    std::size_t quadCount_ = 0;
};

}  // namespace ui
}  // namespace engine
