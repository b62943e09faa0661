#include "engine/scene/LayerColor.h"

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
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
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

}  // namespace engine
