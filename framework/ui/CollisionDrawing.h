// Steps shared by the collision helpers: the solid program from "Solid.vsh" / "Solid.fsh",
// sprite boxes in world points, the whole pixels a world rectangle covers in a render
// target, and a sprite's look kept across a pass. A pass clips its drawing to the pixels it
// reads, so only those are drawn. Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/Rect.h"
#include "engine/renderer/BlendFunc.h"

namespace engine {
class GLProgram;
class Renderer;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace vorn::collision {

// The solid program, linked with the renderer's three attributes and retained for the
// caller; null (logged) without a GL context or when the shader files do not build.
engine::GLProgram* retainSolidProgram();

// The sprite's bounding box in world points (its parent's box when it has no parent).
engine::Rect worldBoundingBox(const engine::Sprite* sprite);

// The exact overlap of two intersecting rectangles (empty size when they only touch).
engine::Rect overlap(const engine::Rect& a, const engine::Rect& b);

// Whole pixels of a target of width x height covered by a world rectangle at `scale`
// pixels per point, cut to the target; empty (w or h 0) when nothing of it is inside.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int count() const { return width * height; }
};
PixelRect toTargetPixels(const engine::Rect& world, float scale, int targetWidth, int targetHeight);
// The part of `rect` inside a target of width x height.
PixelRect clip(const PixelRect& rect, int targetWidth, int targetHeight);

// Queues the sprite alone (not its children) at its world transform; invisible sprites
// draw nothing.
void drawAlone(engine::Renderer* renderer, engine::Sprite* sprite);

// The world rectangle of whole pixels, at `scale` pixels per point.
engine::Rect toWorld(const PixelRect& rect, float scale);

// A sprite's program, blending and global z, put back after a pass. While kept the sprite
// is drawn at global z 0, so that everything a pass queues into its render texture (the
// clip, channel masks, uniforms, the sprites and the read) runs in the order queued.
class SpriteLook {
public:
    void keep(engine::Sprite* sprite);
    bool holds(const engine::Sprite* sprite) const { return sprite_ && sprite_ == sprite; }
    void restore();

private:
    engine::Sprite* sprite_ = nullptr;     // not retained: the pass keeps the caller's sprite
    engine::GLProgram* program_ = nullptr;  // retained while kept
    engine::BlendFunc blend_;
    float globalZ_ = 0.0f;
};

// What both helpers draw a pass with: the solid program with its two channel uniforms and
// a window-sized render texture, made under the current GL context and made again after it
// changed. Owns one reference to each.
class SolidCanvas {
public:
    SolidCanvas() = default;
    SolidCanvas(const SolidCanvas&) = delete;
    SolidCanvas& operator=(const SolidCanvas&) = delete;
    ~SolidCanvas() { release(); }

    // True when both are there for the current context; `made` tells whether they were made
    // by this call. False, logged under `who`, without a GL context, while the scene or a
    // render texture is being drawn (a pass runs when its render texture closes, so the
    // pixels would not be there), or when they cannot be made.
    bool ready(const char* who, bool* made = nullptr);
    void release();

    engine::GLProgram* program() const { return program_; }
    engine::RenderTexture* texture() const { return texture_; }
    int redLocation() const { return redLocation_; }
    int blueLocation() const { return blueLocation_; }

private:
    engine::GLProgram* program_ = nullptr;      // retained
    engine::RenderTexture* texture_ = nullptr;  // retained
    std::uint64_t contextGeneration_ = 0;
    int redLocation_ = -1;
    int blueLocation_ = -1;
};

}  // namespace vorn::collision
