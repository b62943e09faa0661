/*
 * Blends the y scale from the value read in startWithTarget to the requested one, leaving x alone.
 */
#include "action/ScaleToY.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

ScaleToY* ScaleToY::create(float duration, float scale)
{
    return engine::finishCreate(new (std::nothrow) ScaleToY(),
                                [&](ScaleToY* a) { return a->init(duration, scale); });
}

bool ScaleToY::init(float duration, float scale)
{
    scale_ = scale;
    return initWithDuration(duration);
}

ScaleToY* ScaleToY::clone() const { return create(duration_, scale_); }

void ScaleToY::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) from_ = target->getScaleY();
}

void ScaleToY::update(float t)
{
    // From 2 to 1, t = 0.5 sets 1.5. Nothing is read back from the target, so outside y scale
    // changes are lost.
    if (target_) target_->setScaleY(from_ + (scale_ - from_) * t);
}

}  // namespace action
