/*
 * Takes the origin capture, random draws and restore on stop from Shake, and scales each draw by
 * the share of time left.
 */
#include "action/ShakeFadeOut.h"

#include <new>

namespace action {

ShakeFadeOut* ShakeFadeOut::create(float duration, float strengthX, float strengthY)
{
    return engine::finishCreate(new (std::nothrow) ShakeFadeOut(),
                                [&](ShakeFadeOut* a) { return a->init(duration, strengthX, strengthY); });
}

ShakeFadeOut* ShakeFadeOut::create(float duration, float strength)
{
    return create(duration, strength, strength);
}

ShakeFadeOut* ShakeFadeOut::clone() const { return create(duration_, strengthX_, strengthY_); }

ShakeFadeOut* ShakeFadeOut::reverse() const { return clone(); }

void ShakeFadeOut::update(float t)
{
    const float dx = drawOffset(strengthX_);
    const float dy = drawOffset(strengthY_);
    // At t = 0.75 a draw of -4 moves the target by -1; at t = 1 it stands on the origin.
    const float fade = 1.0f - t;
    placeAt(engine::Vec2(dx * fade, dy * fade));
}

}  // namespace action
