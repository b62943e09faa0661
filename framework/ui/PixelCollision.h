// PixelCollision: collision questions about sprites on screen, answered by drawing them into
// an off-screen render texture through the engine's renderer and reading back only what is
// needed: the overlap of two sprites, one point, or one column. Boxes and points are in world
// points; sprites must be in a scene. Main thread only, never while the scene is being drawn.
//
// Pixel test: the sprites are painted red and blue with the solid program and added up; a
// collision is a read pixel with red, blue and alpha above 50. Afterwards each sprite has its
// own program, blending and position again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Node.h"
#include "framework/ui/CollisionDrawing.h"

namespace engine {
class GLProgram;
class RenderTexture;
class Sprite;
}  // namespace engine

class PixelCollision : public engine::Singleton<PixelCollision> {
public:
    // Reads the pixels of a rectangle of the frame buffer current when the renderer runs its
    // command (queued by drawing the node, at its global z; the helper's passes draw it at 0
    // with everything else) into an RGBA buffer, rows bottom first. The buffer only grows.
    class PixelReaderNode : public engine::Node {
    public:
        static PixelReaderNode* create(const engine::Vec2& position);

        // Pixels of the render target.
        void setReadOrigin(const engine::Vec2& origin) { readOrigin_ = origin; }
        const engine::Vec2& getReadOrigin() const { return readOrigin_; }
        // Reallocates the buffer only when the new area is larger than the old one.
        void setReadSize(const engine::Size& size);
        const engine::Size& getReadSize() const { return readSize_; }
        std::uint8_t* getBuffer() { return buffer_.data(); }
        std::size_t getBufferSize() const { return buffer_.size(); }

        void draw(engine::Renderer* renderer, const engine::AffineTransform& nodeToWorld, std::uint32_t flags) override;

    private:
        engine::Vec2 readOrigin_;
        engine::Size readSize_{1.0f, 1.0f};
        std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(4);
    };

    virtual ~PixelCollision();

    // Whether the boxes intersect; with pixel accuracy, whether opaque parts overlap.
    bool collidesWithSprite(engine::Sprite* s1, engine::Sprite* s2, bool pixelAccuracy);
    bool collidesWithSprite(engine::Sprite* s1, engine::Sprite* s2) { return collidesWithSprite(s1, s2, true); }
    // Whether the sprite is opaque at a point of its parent's space.
    bool collidesWithPoint(engine::Sprite* sprite, const engine::Vec2& point);
    // The topmost opaque row, counted from the bottom of the sprite's box in the parent's
    // units, of the column at x (parent's space); -1 when the column has no opaque pixel.
    float getFloorY(engine::Sprite* sprite, float x);

    // A rectangle containing the overlap of two intersecting boxes, in pixels.
    engine::Rect getIntersection(const engine::Rect& a, const engine::Rect& b) const;
    // Queues the sprite painted red (or blue) with the solid program and additive blending,
    // at global z 0 until resetSprite.
    void renderSprite(engine::Sprite* sprite, bool red);
    // Gives the sprite its own program, blending and global z back.
    void resetSprite(engine::Sprite* sprite);

    engine::RenderTexture* getRenderTexture() const { return canvas_.texture(); }

protected:
    PixelCollision();

private:
    friend class engine::Singleton<PixelCollision>;
    // Builds (again, after the GL context changed) the program and the render texture.
    bool ready();
    // Draws `sprite` alone into the cleared texture, writing red and alpha only, and reads
    // `rect` (pixels); false for an empty rectangle.
    bool readSprite(engine::Sprite* sprite, const vorn::collision::PixelRect& rect);
    // Queues the read of `rect` after everything queued so far, closes the open render
    // texture and so runs the renderer.
    void readPixels(const vorn::collision::PixelRect& rect);

    vorn::collision::SolidCanvas canvas_;
    PixelReaderNode* reader_ = nullptr;  // retained
    vorn::collision::SpriteLook looks_[2];
};
