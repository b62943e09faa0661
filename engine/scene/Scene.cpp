/*
 * Sizes the root node from the director's visible size at init, with its position placing the
 * bottom-left corner despite the middle anchor.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    return finishCreate(new (std::nothrow) Scene(), [](Scene* n) { return n->init(); });
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
