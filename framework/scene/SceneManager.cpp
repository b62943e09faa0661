#include "framework/scene/SceneManager.h"

namespace vorn {

void SceneManager::backScene(bool release)
{
    engine::Director* director = engine::Director::getInstance();
    director->popSceneWithoutReplacing();
    if (director->getSceneStackSize() == 0) {
        director->end();
        return;
    }
    engine::Scene* target = director->getSceneStackTop();
    ManagedSceneBase* current = getCurrentScene();
    if (current) {
        if (release) releaseScene(current);
        director->setCleanupFlag(true);
        target = current->transition(target);
    } else {
        director->setCleanupFlag(true);
    }
    director->replaceTopEntry(target);
}

ManagedSceneBase* SceneManager::getCurrentScene() const
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren()) {
        if (auto* managed = dynamic_cast<ManagedSceneBase*>(child)) return managed;
    }
    return nullptr;
}

int SceneManager::getNumberScene() const
{
    return static_cast<int>(engine::Director::getInstance()->getSceneStackSize());
}

void SceneManager::removeScene(ManagedSceneBase* scene)
{
    if (!scene) return;
    const int id = scene->getID();
    if (id >= 0 && id < static_cast<int>(scenes.size()) && scenes[id] == scene) {
        scenes[id] = nullptr;
    }
}

void SceneManager::releaseScene(ManagedSceneBase* scene)
{
    if (!scene->isLazy()) scene->getScene()->release();
    removeScene(scene);
}

}  // namespace vorn
