// vorn::SceneBase<T>: the base of a concrete managed screen T (which derives from
// SceneBase<T>). It wraps the layer in a ManagedStageScene of its own and listens for the
// back key while the layer is part of the running scene.
#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "framework/scene/GameManager.h"
#include "framework/scene/ManagedSceneBase.h"
#include "framework/scene/ManagedStageScene.h"

namespace vorn {

template <class T>
class SceneBase : public ManagedSceneBase {
public:
    engine::Scene* getScene() const override { return scene; }
    int getID() const override { return _uid; }
    bool isLazy() const override { return _isLazy; }

    // T::init() calls this first, then builds its screen.
    bool init() override
    {
        if (!ManagedSceneBase::init()) return false;
        scene = ManagedStageScene::create();
        if (!scene) return false;
        scene->addChild(this);
        registerBackAction();
        return true;
    }

    virtual bool initWithPhysics()
    {
        if (!ManagedSceneBase::init()) return false;
        scene = ManagedStageScene::createWithPhysics();
        if (!scene) return false;
        scene->addChild(this);
        registerBackAction();
        return true;
    }

    // Back or escape (6) and backspace (7), on release only.
    void registerBackAction()
    {
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            if (code == engine::KeyCode::Back || code == engine::KeyCode::Backspace) {
                onBackAction();
            }
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }

    void onBackAction() override
    {
        if (transitionType == SLIDE_FROM_LEFT) transitionType = SLIDE_FROM_RIGHT;
        GameManager::getInstance()->onBackScene();
    }

    ManagedStageScene* scene = nullptr;  // not owned: the scene owns this layer

    static inline int _uid = -1;
    static inline bool _isLazy = false;
};

}  // namespace vorn
