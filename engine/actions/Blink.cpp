/*
 * Toggles a node's visibility from the fractional part of the progress within a slice, and
 * restores the visibility recorded at start on completion or stop.
 */
#include "engine/actions/Blink.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks)
{
    return finishCreate(new (std::nothrow) Blink(), [&](Blink* b) { return b->init(duration, blinks); });
}

bool Blink::init(float duration, int blinks)
{
    initWithDuration(duration);
    // At least one blink, so update() never divides by zero.
    blinks_ = blinks < 1 ? 1 : blinks;
    return true;
}

Blink* Blink::clone() const { return create(getDuration(), blinks_); }

Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
    running_ = true;
}

void Blink::stop()
{
    // Without running_, a stop before any start would apply the default wasVisible_ to the node.
    if (running_ && getTarget()) getTarget()->setVisible(wasVisible_);
    running_ = false;
    ActionInterval::stop();
}

void Blink::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    if (t >= 1.0f) {
        target->setVisible(wasVisible_);
        return;
    }
    const float slice = 1.0f / blinks_;
    // With 2 blinks a slice is 0.5: t = 0.1 hides, 0.3 shows, 0.6 hides again.
    target->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

}  // namespace engine
