/*
 * Shows and closes the loading layer of the running scene, finding it by its tag.
 */
#include "framework/scene/LoadingIndicator.h"

#include <new>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/ui/LoadingLayer.h"

namespace vorn {

void ShowLoading()
{
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        // The old layer goes first, so a later lookup by tag cannot find it instead of the new
        // one.
        if (engine::Node* old = running->getChildByTag(LoadingLayer::kTag)) old->removeFromParent();
    }
    auto* layer = new (std::nothrow) LoadingLayer();
    if (!layer) return;
    layer->elapsedTime = 0.0f;
    if (!layer->init()) {
        // A plain delete is right here because the layer has not yet been given to the autorelease
        // pool.
        delete layer;
        return;
    }
    layer->autorelease();  // the running scene holds it
    layer->show();
}

void HideLoading()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // The cast leaves alone a child that has the tag but is not a loading layer.
    if (auto* layer = dynamic_cast<LoadingLayer*>(running->getChildByTag(LoadingLayer::kTag))) layer->close();
}

}  // namespace vorn
