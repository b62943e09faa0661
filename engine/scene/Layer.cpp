/*
 * Builds a node of the window's design size, placed by its bottom-left corner but scaled and
 * rotated about its centre.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    return finishCreate(new (std::nothrow) Layer(), [](Layer* n) { return n->init(); });
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
