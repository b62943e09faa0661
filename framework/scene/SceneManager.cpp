/*
 * Moves back through the director's scene stack and keeps the registry slots in step with the
 * scenes that are released. Both ways back shorten the stack first, then replace its top entry
 * with a transition built by the scene being left.
 */
#include "framework/scene/SceneManager.h"

namespace vorn {

void SceneManager::backScene(bool release)
{
    engine::Director* director = engine::Director::getInstance();
    // The pop shortens the stack while the old scene is still running. With [A, B] and B running,
    // it leaves [A]; A's entry is then replaced by B's transition to A.
    director->popSceneWithoutReplacing();
    if (director->getSceneStackSize() == 0) {
        director->end();
        return;
    }
    engine::Scene* target = director->getSceneStackTop();
    ManagedSceneBase* current = getCurrentScene();
    // The running scene was also the entry below: it stays, unreleased and untransitioned.
    if (current && current->getScene() == target) return;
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
        // Null comes back when the running scene has no managed child, so callers must handle it.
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
    // The slot is cleared only if it still points to this very layer, so the late end of an old
    // instance cannot wipe out a newer one. An unregistered id of -1 fails the range test.
    if (id >= 0 && id < static_cast<int>(scenes.size()) && scenes[id] == scene) {
        scenes[id] = nullptr;
    }
}

void SceneManager::releaseScene(ManagedSceneBase* scene)
{
    // The slot first: the release may destroy the scene.
    removeScene(scene);
    // Only eager scenes were given an extra reference by makeScene; releasing a lazy one here
    // would drop a reference it never took.
    if (!scene->isLazy()) scene->getScene()->release();
}

ManagedSceneBase* SceneManager::liveScene(int id) const
{
    if (id < 0 || id >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[id];
}

bool SceneManager::goBackTo(ManagedSceneBase* target, ManagedSceneBase* current, TransitionType type,
                            bool release)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* wanted = target->getScene();
    const std::vector<engine::Scene*>& stack = director->getSceneStack();
    std::size_t index = stack.size();
    // The top entry is left out, and writing i + 1 keeps an empty stack from underflowing. The
    // stack's size serves as the mark for not found. For [A, B, C] and target A, index is 0, so B
    // and C are popped and A's entry is replaced.
    for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
        if (stack[i] == wanted) index = i;
    }
    if (index == stack.size()) return false;
    if (release && current) releaseScene(current);
    while (director->getSceneStackSize() > index + 1) director->popSceneWithoutReplacing();
    director->setCleanupFlag(true);
    engine::Scene* next = wanted;
    if (current) {
        // The type must be set before transition() reads it. Without a current scene the target is
        // entered directly.
        current->transitionType = type;
        next = current->transition(wanted);
    }
    director->replaceTopEntry(next);
    return true;
}

}  // namespace vorn
