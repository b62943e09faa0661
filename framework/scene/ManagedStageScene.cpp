/*
 * Creates the engine scene around a managed layer and clears the registry slots of its layers when
 * it is destroyed.
 */
#include "framework/scene/ManagedStageScene.h"

#include "framework/scene/ManagedSceneBase.h"
#include "framework/scene/SceneManager.h"

namespace vorn {

ManagedStageScene* ManagedStageScene::create()
{
    return engine::createWithInit<ManagedStageScene>();
}

ManagedStageScene* ManagedStageScene::createWithPhysics()
{
    return create();
}

ManagedStageScene::~ManagedStageScene()
{
    // The manager is set only after a screen's init succeeds, so a half-made scene has no slot to
    // clear.
    if (!manager) return;
    for (engine::Node* child : getChildren()) {
        if (auto* managed = dynamic_cast<ManagedSceneBase*>(child)) {
            manager->removeScene(managed);
        }
    }
}

}  // namespace vorn
