// TransitionFade: the out scene fades to a colour (black by default), then the in scene
// fades in from it; each half takes half the duration.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* scene);
    static TransitionFade* create(float seconds, Scene* scene, const Color3B& color);

    // The covering layer (a child of the transition, drawn over both scenes).
    LayerColor* getCoverLayer() const { return cover_; }

protected:
    TransitionFade() = default;
    bool initWithDuration(float seconds, Scene* scene, const Color3B& color);

    void startTransition() override;
    void updateTransition(float progress) override;

private:
    LayerColor* cover_ = nullptr;  // owned as a child
    Color3B color_ = Color3B::BLACK;
};

}  // namespace engine
