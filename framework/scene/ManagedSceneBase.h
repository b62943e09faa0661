// vorn::ManagedSceneBase: the layer of a managed screen. It knows its registry id, whether
// its type is made on demand, how to build the transition that leads away from it, and
// what the back key does on it.
#pragma once

#include "engine/scene/Layer.h"
#include "framework/scene/TransitionType.h"

namespace engine {
class Scene;
}

namespace vorn {

// Reserved for the transition hooks; no code fills it yet.
struct TransitionArguments {};

class ManagedSceneBase : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;
    // The managed engine scene that holds this layer.
    engine::Scene* getScene() const override = 0;
    bool init() override;

    virtual int getID() const = 0;
    // A new transition scene leading to next, of this scene's kind and length.
    virtual engine::Scene* transition(engine::Scene* next);
    virtual bool isLazy() const = 0;
    virtual void onEnter(const TransitionArguments&) {}
    virtual void onExit(const TransitionArguments&) {}
    virtual void onBackAction() {}

    float transitionDuration = 0.25f;
    TransitionType transitionType = TILE_FADE;
};

}  // namespace vorn
