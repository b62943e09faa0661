/*
 * Interpolates a node's opacity linearly from the value read at start to a stored end value,
 * rounding and clamping each step. The two fixed fades differ only in their end value and reverse
 * into each other.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return finishCreate(new (std::nothrow) FadeTo(), [&](FadeTo* f) { return f->init(duration, opacity); });
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    initWithDuration(duration);
    end_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    // The difference may be negative: from 255 to 0 at t = 0.5 the value is 127.5, which rounds to
    // 128.
    const float value = start_ + (static_cast<float>(end_) - start_) * t;
    // Eases may overshoot; opacity stays within a byte.
    const long rounded = std::lround(value);
    target->setOpacity(static_cast<std::uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded));
}

// Only the end is fixed: a node already at 255 stays there, as nothing sets it to 0 first.
FadeIn* FadeIn::create(float duration)
{
    return finishCreate(new (std::nothrow) FadeIn(), [&](FadeIn* f) { return f->init(duration, 255); });
}

// Overridden so that the copy is still a FadeIn and keeps its reverse().
FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration)
{
    return finishCreate(new (std::nothrow) FadeOut(), [&](FadeOut* f) { return f->init(duration, 0); });
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

}  // namespace engine
