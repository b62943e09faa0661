/*
 * Supplies the geometry, the GL objects and the sprite handling for a pixel collision pass. World
 * boxes are cut to their overlap, widened to whole target pixels and turned back into a world
 * rectangle for clipping, so that drawing and reading cover the same area. SolidCanvas must report
 * ready before its program, texture or uniform locations are used. SpriteLook brackets the pass:
 * keep() before a sprite is changed, restore() once it has been drawn.
 */
#include "framework/ui/CollisionDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace vorn::collision {

// The reference from new passes to the caller, who must release it; each failure after that point
// releases it here.
engine::GLProgram* retainSolidProgram()
{
    if (!engine::Renderer::getInstance()) {
        engine::log("collision: no GL context for the solid program");
        return nullptr;
    }
    auto* program = new engine::GLProgram();
    if (!program->initWithFilenames("Solid.vsh", "Solid.fsh")) {
        engine::log("collision: cannot build the solid program from Solid.vsh and Solid.fsh");
        program->release();
        return nullptr;
    }
    // Attribute locations take effect only at the next link, so they are bound before link().
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR, engine::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD, engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    if (!program->link()) {
        engine::log("collision: cannot link the solid program");
        program->release();
        return nullptr;
    }
    program->updateUniforms();
    return program;
}

engine::Rect worldBoundingBox(const engine::Sprite* sprite)
{
    const engine::Rect box = sprite->getBoundingBox();
    const engine::Node* parent = sprite->getParent();
    // The bounding box is already in the parent's space, so only the parent's transform is
    // applied; the sprite's own would count twice.
    return parent ? parent->getNodeToWorldTransform().apply(box) : box;
}

engine::Rect overlap(const engine::Rect& a, const engine::Rect& b)
{
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    // Spans 0..10 and 6..20 give 6..10, width 4. Spans 0..5 and 8..12 would give width -3, which
    // is raised to 0.
    return engine::Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

PixelRect toTargetPixels(const engine::Rect& world, float scale, int targetWidth, int targetHeight)
{
    // Rounds outwards so that partly covered pixels count: at scale 2, x 10.3..12.1 becomes
    // 20.6..24.2 and then pixels 20..25, a width of 5.
    const int minX = static_cast<int>(std::floor(world.getMinX() * scale));
    const int minY = static_cast<int>(std::floor(world.getMinY() * scale));
    const int maxX = static_cast<int>(std::ceil(world.getMaxX() * scale));
    const int maxY = static_cast<int>(std::ceil(world.getMaxY() * scale));
    return clip(PixelRect{minX, minY, maxX - minX, maxY - minY}, targetWidth, targetHeight);
}

PixelRect clip(const PixelRect& rect, int targetWidth, int targetHeight)
{
    const int minX = std::max(0, rect.x);
    const int minY = std::max(0, rect.y);
    const int maxX = std::min(targetWidth, rect.x + rect.width);
    const int maxY = std::min(targetHeight, rect.y + rect.height);
    // Both sizes are set to 0 because two negative ones would multiply to a positive count(): -2
    // by -3 would pass for 6 pixels.
    if (maxX <= minX || maxY <= minY) return PixelRect{minX, minY, 0, 0};
    return PixelRect{minX, minY, maxX - minX, maxY - minY};
}

void drawAlone(engine::Renderer* renderer, engine::Sprite* sprite)
{
    if (!sprite->isVisible()) return;
    // draw() is called directly, with no visit from the parent to supply the transform, so the
    // world transform is passed in.
    sprite->draw(renderer, sprite->getNodeToWorldTransform(), engine::Node::FLAGS_TRANSFORM_DIRTY);
}

engine::Rect toWorld(const PixelRect& rect, float scale)
{
    return engine::Rect(static_cast<float>(rect.x) / scale, static_cast<float>(rect.y) / scale,
                        static_cast<float>(rect.width) / scale, static_cast<float>(rect.height) / scale);
}

// Needs a restore() before the next keep(), or the program retained here would never be released.
void SpriteLook::keep(engine::Sprite* sprite)
{
    sprite_ = sprite;
    program_ = sprite->getGLProgram();
    // The pass replaces the sprite's program, which might otherwise drop the last reference to it.
    if (program_) program_->retain();
    blend_ = sprite->getBlendFunc();
    globalZ_ = sprite->getGlobalZOrder();
    sprite->setGlobalZOrder(0.0f);
}

void SpriteLook::restore()
{
    if (!sprite_) return;
    if (sprite_->getGLProgram() != program_) sprite_->setGLProgram(program_);
    // Only when changed: setting it fixes the blending, which otherwise follows the texture.
    if (sprite_->getBlendFunc() != blend_) sprite_->setBlendFunc(blend_);
    sprite_->setGlobalZOrder(globalZ_);
    // Released only after the sprite has its program back. Clearing sprite_ then makes a second
    // restore() do nothing.
    if (program_) program_->release();
    sprite_ = nullptr;
    program_ = nullptr;
}

bool SolidCanvas::ready(const char* who, bool* made)
{
    if (made) *made = false;
    engine::Renderer* renderer = engine::Renderer::getInstance();
    if (!renderer) {
        engine::log("%s: no GL context", who);
        return false;
    }
    if (renderer->isDrawingScene() || renderer->getGroupDepth() > 0) {
        engine::log("%s: not while the scene or a render texture is drawn", who);
        return false;
    }
    // Testing program_ alone is enough: a failed attempt releases both objects, so a program is
    // never kept without its texture.
    if (program_ && contextGeneration_ == engine::Renderer::getContextGeneration()) return true;
    release();  // made under a context that is gone
    contextGeneration_ = engine::Renderer::getContextGeneration();
    program_ = retainSolidProgram();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    texture_ = engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (texture_) texture_->retain();
    if (!program_ || !texture_) {
        engine::log("%s: cannot make the solid program or the render texture", who);
        // Drops whichever half was made, so the next call starts afresh.
        release();
        return false;
    }
    // Locations belong to one linked program, so they are fetched again with each new one.
    redLocation_ = program_->getUniformLocation("u_color_red");
    blueLocation_ = program_->getUniformLocation("u_color_blue");
    if (made) *made = true;
    return true;
}

// Nulling the pointers makes repeated calls harmless, as when the destructor follows a failed
// ready().
void SolidCanvas::release()
{
    if (program_) program_->release();
    if (texture_) texture_->release();
    program_ = nullptr;
    texture_ = nullptr;
}

}  // namespace vorn::collision
