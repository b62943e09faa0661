/*
 * Builds a slide-in whose offset is the visible height at the time of the call: at 480 high it is
 * (0, -480).
 */
#include "action/x/SlideInBottom.h"

#include "engine/scene/Director.h"

namespace action::x::slideIn {

fluxion::ActionInterval<SlideIn> bottom(float duration)
{
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    return fluxion::ActionInterval<SlideIn>(duration, engine::Vec2(0.0f, -height));
}

}  // namespace action::x::slideIn
