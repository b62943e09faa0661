// vorn::ManagedStageScene: the engine scene that holds a managed layer. When it goes, it
// takes its managed layers out of the scene manager's registry, so no slot points to a
// dead scene.
#pragma once

#include "engine/scene/Scene.h"

namespace vorn {

class SceneManager;

class ManagedStageScene : public engine::Scene {
public:
    static ManagedStageScene* create();
    // No physics in this engine: the same as create().
    static ManagedStageScene* createWithPhysics();
    ~ManagedStageScene() override;

    SceneManager* manager = nullptr;  // not owned; set by the manager
};

}  // namespace vorn
