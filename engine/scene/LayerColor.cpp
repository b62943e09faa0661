/*
 * Fills a rectangle with one translucent colour. Every create and init variant ends in the
 * initWithColor that takes a size, which stores the colour and opacity as ordinary node
 * properties. draw then reads the displayed values, so fading or tinting a cascading parent also
 * affects the fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return finishCreate(new (std::nothrow) LayerColor(), [](LayerColor* n) { return n->init(); });
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return finishCreate(new (std::nothrow) LayerColor(), [&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return finishCreate(new (std::nothrow) LayerColor(),
                        [&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init()
{
    return initWithColor(Color4B::TRANSPARENT_BLACK);
}

bool LayerColor::initWithColor(const Color4B& color)
{
    // The window size is read once here; the layer does not follow later changes to it.
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Must come first: Layer::init sets the window size, which the size given here then replaces.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t)
{
    if (!renderer) return;
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // Premultiplied, so the layer blends the same into opaque frames and into render
    // textures with alpha.
    const Color3B& c = getDisplayedColor();
    // For example, red 200 at opacity 128 is stored as 200 * 128 / 255 = 100.
    const unsigned a = getDisplayedOpacity();
    const Color4B color(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                        static_cast<uint8_t>(c.b * a / 255), static_cast<uint8_t>(a));
    Quad quad;
    const Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(size.width, 0)),
                             nodeToWorld.apply(Vec2(0, size.height)), nodeToWorld.apply(Vec2(size.width, size.height))};
    // Same order as corners: bottom-left, bottom-right, top-left, top-right. The two arrays are
    // paired by index, so they must change together.
    Vertex* vertices[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        vertices[i]->x = corners[i].x;
        vertices[i]->y = corners[i].y;
        vertices[i]->color = color;
    }
    renderer->addQuad(getGlobalZOrder(), nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

}  // namespace engine
