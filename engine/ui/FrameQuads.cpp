/*
 * Works out the corners and texture coordinates of quads and hands them to the renderer in world
 * space. Callers fill quads with setFrameQuad(), which leaves the colour alone, and pass them to
 * drawFrameQuads(), which adds transform, tint and blending. drawColorRect() does the whole job
 * for a rectangle without a texture. No state is kept between calls.
 */
#include "engine/ui/FrameQuads.h"

#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
namespace ui {

void setFrameQuad(Quad& quad, const SpriteFrame& frame, const Rect& source, const Rect& dest)
{
    quad.bl.x = dest.getMinX(); quad.bl.y = dest.getMinY();
    quad.br.x = dest.getMaxX(); quad.br.y = dest.getMinY();
    quad.tl.x = dest.getMinX(); quad.tl.y = dest.getMaxY();
    quad.tr.x = dest.getMaxX(); quad.tr.y = dest.getMaxY();

    Texture2D* texture = frame.getTexture();
    // Without a usable texture the corners are set but the texture coordinates stay as they were;
    // this also prevents a division by zero below.
    if (!texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) return;
    const Rect& points = frame.getRect();
    const Rect& pixels = frame.getRectInPixels();
    // Pixels per point, taken from the width and used for both axes: 64 pixels for 32 points give
    // 2. A frame without width counts as 1.
    const float scale = points.size.width > 0.0f ? pixels.size.width / points.size.width : 1.0f;
    const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());

    if (!frame.isRotated()) {
        // With the frame at pixel 100, scale 2 and a texture 400 wide, a source from x = 10 to 20
        // gives u from 120 / 400 = 0.3 to 140 / 400 = 0.35.
        const float left = (pixels.origin.x + source.getMinX() * scale) / w;
        const float right = (pixels.origin.x + source.getMaxX() * scale) / w;
        const float top = (pixels.origin.y + source.getMinY() * scale) / h;     // v = 0 is the top row
        const float bottom = (pixels.origin.y + source.getMaxY() * scale) / h;
        // dest has y upwards while v grows downwards, so the lower corners take the larger v.
        quad.bl.u = left;  quad.bl.v = bottom;
        quad.br.u = right; quad.br.v = bottom;
        quad.tl.u = left;  quad.tl.v = top;
        quad.tr.u = right; quad.tr.v = top;
        return;
    }
    // Stored turned 90 degrees clockwise: the upright x runs down the stored rows and the
    // upright y (upwards) runs along the stored columns.
    const float uprightHeight = points.size.height;
    // The picture's bottom lies at the left column of the stored rectangle. For a frame 30 high at
    // scale 1, the top ten points (y from 0 to 10) lie in columns 20 to 30, counted from the
    // frame's origin.
    const float uBottom = (pixels.origin.x + (uprightHeight - source.getMaxY()) * scale) / w;
    const float uTop = (pixels.origin.x + (uprightHeight - source.getMinY()) * scale) / w;
    const float vLeft = (pixels.origin.y + source.getMinX() * scale) / h;
    const float vRight = (pixels.origin.y + source.getMaxX() * scale) / h;
    // Corners on the same level share u here, not v, because the axes are swapped.
    quad.bl.u = uBottom; quad.bl.v = vLeft;
    quad.br.u = uBottom; quad.br.v = vRight;
    quad.tl.u = uTop;    quad.tl.v = vLeft;
    quad.tr.u = uTop;    quad.tr.v = vRight;
}

void drawFrameQuads(Renderer* renderer, Texture2D* texture, const Quad* quads, std::size_t count,
                    const AffineTransform& nodeToWorld, const Color3B& color, std::uint8_t opacity,
                    float globalZ)
{
    if (!renderer || !texture || count == 0) return;
    Color4B tint(color.r, color.g, color.b, opacity);
    const bool premultiplied = texture->hasPremultipliedAlpha();
    if (premultiplied) {
        // Premultiplied pixels need a colour scaled by the opacity too: 200 at opacity 128 becomes
        // 200 * 128 / 255 = 100. Otherwise a fading picture would look too bright.
        tint.r = static_cast<std::uint8_t>(color.r * opacity / 255);
        tint.g = static_cast<std::uint8_t>(color.g * opacity / 255);
        tint.b = static_cast<std::uint8_t>(color.b * opacity / 255);
    }
    const BlendFunc& blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    for (std::size_t i = 0; i < count; ++i) {
        // Works on a copy, so the caller's quads stay in node space and can be drawn again with
        // another transform.
        Quad quad = quads[i];
        for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            const Vec2 world = nodeToWorld.apply(Vec2(v->x, v->y));
            v->x = world.x;
            v->y = world.y;
            v->color = tint;
        }
        renderer->addQuad(globalZ, texture, nullptr, blend, quad);
    }
}

void drawColorRect(Renderer* renderer, const Rect& rect, const AffineTransform& nodeToWorld, const Color3B& color,
                   std::uint8_t opacity, float globalZ)
{
    if (!renderer || rect.size.width <= 0.0f || rect.size.height <= 0.0f || opacity == 0) return;
    // Always premultiplied, to match the blend function used below: white at opacity 51 becomes 51
    // in all four channels.
    const Color4B tint(static_cast<std::uint8_t>(color.r * opacity / 255), static_cast<std::uint8_t>(color.g * opacity / 255),
                       static_cast<std::uint8_t>(color.b * opacity / 255), opacity);
    Quad quad;
    quad.bl.x = rect.getMinX(); quad.bl.y = rect.getMinY();
    quad.br.x = rect.getMaxX(); quad.br.y = rect.getMinY();
    quad.tl.x = rect.getMinX(); quad.tl.y = rect.getMaxY();
    quad.tr.x = rect.getMaxX(); quad.tr.y = rect.getMaxY();
    for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        const Vec2 world = nodeToWorld.apply(Vec2(v->x, v->y));
        v->x = world.x;
        v->y = world.y;
        v->color = tint;
    }
    renderer->addQuad(globalZ, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

}  // namespace ui
}  // namespace engine
