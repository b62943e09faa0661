/*
 * Fades through a colour by changing the opacity of one covering layer and switching which scene
 * is visible beneath it. The cover is made when the transition starts and must exist before the
 * first progress update. The scenes switch at half way, when the cover is at full opacity, which
 * hides the change.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float seconds, Scene* scene)
{
    return create(seconds, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float seconds, Scene* scene, const Color3B& color)
{
    return finishCreate(new (std::nothrow) TransitionFade(),
                        [&](TransitionFade* t) { return t->initWithDuration(seconds, scene, color); });
}

bool TransitionFade::initWithDuration(float seconds, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(seconds, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::startTransition()
{
    if (!cover_) {
        // Alpha 0 leaves the out scene unchanged at progress 0.
        cover_ = LayerColor::create(Color4B(color_, 0));
        addChild(cover_, 1);
    }
}

void TransitionFade::updateTransition(float progress)
{
    // First half: cover the out scene; second half: uncover the in scene.
    const bool secondHalf = progress >= 0.5f;
    if (outScene_) outScene_->setVisible(!secondHalf);
    inScene_->setVisible(secondHalf);
    const float cover = secondHalf ? (1.0f - progress) * 2.0f : progress * 2.0f;
    // Progress 0.25 gives cover 0.5 and opacity 128; adding 0.5 rounds to nearest.
    cover_->setOpacity(uint8_t(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f));
}

}  // namespace engine
