// TransitionSlideInL / TransitionSlideInR: the in scene slides in from the left (right)
// edge while the out scene slides out at the other edge, easing out.
#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionSlideIn : public TransitionScene {
protected:
    // +1: the in scene comes from the left; -1: from the right.
    explicit TransitionSlideIn(float fromSide) : fromSide_(fromSide) {}

    void startTransition() override;
    void updateTransition(float progress) override;

private:
    float fromSide_;
};

class TransitionSlideInL : public TransitionSlideIn {
public:
    static TransitionSlideInL* create(float seconds, Scene* scene);

private:
    TransitionSlideInL() : TransitionSlideIn(1.0f) {}
};

class TransitionSlideInR : public TransitionSlideIn {
public:
    static TransitionSlideInR* create(float seconds, Scene* scene);

private:
    TransitionSlideInR() : TransitionSlideIn(-1.0f) {}
};

}  // namespace engine
