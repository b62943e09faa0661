/*
 * Decides whether two sprites touch, first by their world boxes and then, if asked, by their
 * pixels. The pixel test queues both sprites into one render texture, each limited to its own
 * colour channel, and reads back just the overlap. Nothing queued runs until the texture is
 * closed, so the sprites' looks are put back and the pixels scanned after that. The canvas and the
 * pixel buffer are kept between calls.
 */
#include "framework/ui/CollisionDetection.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/CollisionDrawing.h"

namespace collision = vorn::collision;

void CollisionDetection::releaseInstance()
{
    destroyInstance();
}

// The result is ignored here because the pixel test calls ready() again, so a canvas that could
// not be made now is tried again later.
CollisionDetection::CollisionDetection() { ready(); }

bool CollisionDetection::ready()
{
    bool made = false;
    if (!canvas_.ready("CollisionDetection", &made)) return false;
    // Size and position are set only for a newly made canvas; later calls reuse them.
    if (made) {
        windowSize_ = engine::Director::getInstance()->getWinSize();
        engine::RenderTexture* texture = canvas_.texture();
        texture->setPosition(engine::Vec2(windowSize_.width * 0.5f, windowSize_.height * 0.5f));
        texture->setVisible(true);
        canvas_.program()->use();
    }
    return true;
}

engine::Rect CollisionDetection::getIntersectionRect(const engine::Rect& a, const engine::Rect& b) const
{
    engine::Rect r;
    if (a.getMaxX() > b.getMinX()) {
        if (a.getMinX() > b.getMinX()) {
            r.origin.x = a.getMinX();
            r.size.width = a.size.width;
        } else {
            r.origin.x = b.getMinX();
            r.size.width = a.getMaxX() - b.getMinX();
        }
    } else {
        r.origin.x = a.getMinX();
        r.size.width = b.getMaxX() - a.getMinX();
    }
    if (b.getMaxY() >= a.getMaxY()) {
        r.origin.y = b.getMinY();
        r.size.height = a.getMaxY() - b.getMinY();
    } else {
        r.origin.y = a.getMinY();
        r.size.height = b.getMaxY() - a.getMinY();
    }
    return r;
}

bool CollisionDetection::areSpritesCollision(engine::Sprite* s1, engine::Sprite* s2, bool pixelAccuracy)
{
    if (!s1 || !s2) return false;
    const engine::Rect a = collision::worldBoundingBox(s1);
    const engine::Rect b = collision::worldBoundingBox(s2);
    // Boxes that are apart settle the answer without drawing, and so does a caller content with
    // boxes.
    if (!a.intersectsRect(b) || !pixelAccuracy) return a.intersectsRect(b);
    if (!ready()) return false;

    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const collision::PixelRect rect = collision::toTargetPixels(
        collision::overlap(a, b), scale, canvas_.texture()->getPixelsWide(), canvas_.texture()->getPixelsHigh());
    // Boxes that merely touch, or overlap outside the target, cover no pixels, so there is nothing
    // to draw or read.
    if (rect.count() == 0) return false;
    const std::size_t bytes = static_cast<std::size_t>(rect.count()) * 4;
    // Four bytes per pixel: an overlap of 10 x 6 needs 240. Only that part is cleared, so results
    // of an earlier call cannot count as hits if the read fails.
    if (pixels_.size() < bytes) pixels_.resize(bytes);
    std::fill(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(bytes), 0);

    engine::Renderer* renderer = engine::Renderer::getInstance();
    engine::GLProgram* program = canvas_.program();
    const int redAt = canvas_.redLocation();
    const int blueAt = canvas_.blueLocation();
    // Each sprite is painted in the one channel its mask writes: s1 red, s2 blue.
    auto paint = [&](engine::Sprite* sprite, bool red, collision::SpriteLook& look) {
        look.keep(sprite);
        // The command runs after this lambda has returned, so it captures its values by copy.
        renderer->addCustomCommand(0.0f, [program, redAt, blueAt, red] {
            engine::Renderer::setColorMask(red, false, !red, true);
            program->setUniformLocationWith1f(redAt, red ? 1.0f : 0.0f);
            program->setUniformLocationWith1f(blueAt, red ? 0.0f : 1.0f);
        });
        sprite->setGLProgram(canvas_.program());
        collision::drawAlone(renderer, sprite);
    };
    collision::SpriteLook looks[2];
    canvas_.texture()->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    renderer->pushClipRects({collision::toWorld(rect, scale)});  // only the overlap is drawn
    paint(s1, true, looks[0]);
    paint(s2, false, looks[1]);
    renderer->popClip();
    // Read after both, inside the texture's pass, so the drawing is done when the pixels are.
    std::uint8_t* out = pixels_.data();
    // The raw pointer stays valid because the buffer is not resized before end().
    renderer->addCustomCommand(0.0f, [rect, out] {
        engine::Renderer::setColorMask(true, true, true, true);
        if (!engine::Renderer::getInstance()->readPixels(rect.x, rect.y, rect.width, rect.height, out)) {
            engine::log("CollisionDetection: cannot read %dx%d pixels", rect.width, rect.height);
        }
    });
    canvas_.texture()->end();
    // Reverse order matters when s1 and s2 are the same sprite: the second look then holds the
    // solid program, and the first, restored last, holds the original.
    looks[1].restore();
    looks[0].restore();

    // Bytes 0 and 2 are red and blue: (255, 0, 255, 255) was painted by both sprites and is a hit,
    // (255, 0, 0, 255) by s1 alone is not.
    for (std::size_t i = 0; i < bytes; i += 4) {
        if (pixels_[i] != 0 && pixels_[i + 2] != 0) return true;
    }
    return false;
}
