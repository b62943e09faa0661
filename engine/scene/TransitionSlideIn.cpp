/*
 * Moves both scenes sideways by one window width in step, so they stay exactly one width apart.
 * The sign given at construction turns both movements round, which lets one update serve both
 * directions.
 */
#include "engine/scene/TransitionSlideIn.h"

#include <cmath>

#include "engine/scene/Director.h"

namespace engine {

void TransitionSlideIn::startTransition()
{
    inScene_->setVisible(true);
}

void TransitionSlideIn::updateTransition(float progress)
{
    // Ease out with rate 2: fast at first, settling at the end.
    const float eased = std::sqrt(progress);
    const float width = Director::getInstance()->getWinSize().width;
    // From the left with width 800, start is -800; at progress 0.25 eased is 0.5, putting the in
    // scene at -400 and the out scene at 400.
    const float start = -fromSide_ * width;
    inScene_->setPosition(start * (1.0f - eased), 0.0f);
    if (outScene_) outScene_->setPosition(-start * eased, 0.0f);
}

TransitionSlideInL* TransitionSlideInL::create(float seconds, Scene* scene)
{
    return finishCreate(new (std::nothrow) TransitionSlideInL(),
                        [&](TransitionSlideInL* t) { return t->initWithDuration(seconds, scene); });
}

TransitionSlideInR* TransitionSlideInR::create(float seconds, Scene* scene)
{
    return finishCreate(new (std::nothrow) TransitionSlideInR(),
                        [&](TransitionSlideInR* t) { return t->initWithDuration(seconds, scene); });
}

}  // namespace engine
