/*
 * Fills a widget's box with a tinted colour and can clip what the subtree draws to that box. Both
 * the fill and the clip are taken from the content size at the moment of use, so a resize needs no
 * extra call. The clip pushed in visit has to enclose the whole base visit and be popped right
 * after it.
 */
#include "engine/ui/Layout.h"

#include "engine/renderer/Renderer.h"
#include "engine/ui/FrameQuads.h"

namespace engine {
namespace ui {

Layout* Layout::create()
{
    return createWithInit<Layout>();
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    ignoreContentAdaptWithSize(false);
    return true;
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t parentFlags)
{
    if (!clippingEnabled_ || !renderer || !isVisible()) {
        Widget::visit(renderer, parentToWorld, parentFlags);
        return;
    }
    const Size& size = getContentSize();
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    // Assigning one element reuses the vector's storage from earlier frames. The world transform
    // serves only this rectangle: the base visit still gets parentToWorld.
    clipRects_.assign(1, world.apply(Rect(0.0f, 0.0f, size.width, size.height)));
    renderer->pushClipRects(clipRects_);
    Widget::visit(renderer, parentToWorld, parentFlags);
    renderer->popClip();
}

void Layout::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t /*flags*/)
{
    if (backGroundColorType_ != BackGroundColorType::Solid) return;
    const Size& size = getContentSize();
    const Color3B& tint = getDisplayedColor();
    // The products are computed as int before the division, so 200 * 128 / 255 gives 100 without
    // overflowing a byte.
    const Color3B color(uint8_t(backGroundColor_.r * tint.r / 255), uint8_t(backGroundColor_.g * tint.g / 255),
                        uint8_t(backGroundColor_.b * tint.b / 255));
    drawColorRect(renderer, Rect(0.0f, 0.0f, size.width, size.height), nodeToWorld, color,
                  uint8_t(backGroundColorOpacity_ * getDisplayedOpacity() / 255), getGlobalZOrder());
}

}  // namespace ui
}  // namespace engine
