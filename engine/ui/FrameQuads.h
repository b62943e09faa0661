// FrameQuads: quads that show rectangles of a sprite frame (a rect of a texture, possibly
// stored turned in its sheet), plain colour rectangles, and their way to the renderer.
// The pictures of the widget set (nine-slice sprite, loading bar, backgrounds) draw
// through these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class Renderer;
class SpriteFrame;
class Texture2D;

namespace ui {

// Fills quad with the node-space rectangle dest (y up) showing source, a rectangle of the
// frame's upright picture in points measured from its top-left corner.
void setFrameQuad(Quad& quad, const SpriteFrame& frame, const Rect& source, const Rect& dest);

// Queues count quads (node space) moved to the world by nodeToWorld and tinted with the
// displayed colour and opacity, blended as the texture's alpha kind needs.
void drawFrameQuads(Renderer* renderer, Texture2D* texture, const Quad* quads, std::size_t count,
                    const AffineTransform& nodeToWorld, const Color3B& color, std::uint8_t opacity,
                    float globalZ);

// Queues a plain colour rectangle (node space), premultiplied like every other quad.
void drawColorRect(Renderer* renderer, const Rect& rect, const AffineTransform& nodeToWorld, const Color3B& color,
                   std::uint8_t opacity, float globalZ);

}  // namespace ui
}  // namespace engine
