// vorn::SceneManager: one registry slot per managed scene type, made on first request, and
// the moves between scenes (switch, forward, back) with the transition the scene being
// left chooses. Slots only point; the director's stack owns the scenes. Main thread only.
#pragma once

#include <new>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "framework/StageSingleton.h"
#include "framework/scene/GameManager.h"
#include "framework/scene/ManagedSceneBase.h"
#include "framework/scene/ManagedStageScene.h"
#include "framework/scene/SceneBase.h"
#include "framework/scene/TransitionType.h"

namespace vorn {

class SceneManager : public StageSingleton<SceneManager> {
public:
    void init() {}

    // A type that already has an id keeps it.
    template <class T>
    void registerScene(bool lazy)
    {
        if (SceneBase<T>::_uid >= 0) return;
        SceneBase<T>::_uid = static_cast<int>(scenes.size());
        SceneBase<T>::_isLazy = lazy;
        scenes.push_back(nullptr);
    }

    // Null when T is not registered (or cannot be made).
    template <class T>
    T* getScene()
    {
        const int id = SceneBase<T>::_uid;
        if (id < 0 || id >= static_cast<int>(scenes.size())) return nullptr;
        if (scenes[id]) return static_cast<T*>(scenes[id]);
        return makeScene<T>();
    }

    // A target that is already lower in the director's stack is gone back to (the entries
    // above it are dropped), so the stack holds each managed scene once. A switch to the
    // running scene without release changes nothing.
    template <class T>
    void switchScene(TransitionType type, bool release)
    {
        ManagedSceneBase* current = getCurrentScene();
        ManagedSceneBase* existing = liveScene(SceneBase<T>::_uid);
        if (existing && existing == current && !release) return;
        if (existing && existing != current && goBackTo(existing, current, type, release)) return;
        if (release && current) releaseScene(current);
        T* target = getScene<T>();
        if (!target) return;
        engine::Scene* next = target->scene;
        engine::Director* director = engine::Director::getInstance();
        if (!current) {
            director->replaceScene(next);
            return;
        }
        current->transitionType = type;
        director->replaceScene(current->transition(next));
    }

    template <class T>
    void forwardScene(TransitionType type)
    {
        ManagedSceneBase* current = getCurrentScene();
        GameManager::getInstance()->reset();  // a pushed scene clears a pending quit
        T* target = getScene<T>();
        if (!target) return;
        engine::Scene* next = target->scene;
        if (current) {
            current->transitionType = type;
            next = current->transition(next);
        }
        engine::Director::getInstance()->pushScene(next);
    }

    void backScene(bool release);
    // The first child of the running scene that is a managed scene.
    ManagedSceneBase* getCurrentScene() const;
    int getNumberScene() const;
    void removeScene(ManagedSceneBase* scene);

    std::vector<ManagedSceneBase*> scenes;  // indexed by id; not owned

private:
    friend class StageSingleton<SceneManager>;
    SceneManager() = default;

    template <class T>
    T* makeScene()
    {
        T* made = new (std::nothrow) T();
        if (!made || !made->init()) {
            engine::log("SceneManager: cannot make scene %d", SceneBase<T>::_uid);
            // A half-made layer may already sit in its stage scene; the scene's pool
            // reference frees both, otherwise free the layer here.
            if (made && !made->scene) delete made;
            else if (made) made->release();
            return nullptr;
        }
        made->autorelease();  // its engine scene now holds it
        // An eager scene outlives the director's stack until a switch or back with release
        // drops this reference (releaseScene).
        if (!SceneBase<T>::_isLazy) made->scene->retain();
        made->scene->manager = this;
        scenes[SceneBase<T>::_uid] = made;
        return made;
    }

    // Frees the slot and drops the extra reference of an eagerly made scene.
    void releaseScene(ManagedSceneBase* scene);
    // The slot's instance, never made here.
    ManagedSceneBase* liveScene(int id) const;
    // False, changing nothing, when target's engine scene is not below the top of the stack.
    bool goBackTo(ManagedSceneBase* target, ManagedSceneBase* current, TransitionType type, bool release);
};

}  // namespace vorn
