/*
 * Interpolates between the x scale captured by startWithTarget and the requested one, so update
 * depends on that capture.
 */
#include "action/ScaleToX.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

ScaleToX* ScaleToX::create(float duration, float scale)
{
    return engine::finishCreate(new (std::nothrow) ScaleToX(),
                                [&](ScaleToX* a) { return a->init(duration, scale); });
}

bool ScaleToX::init(float duration, float scale)
{
    scale_ = scale;
    return initWithDuration(duration);
}

ScaleToX* ScaleToX::clone() const { return create(duration_, scale_); }

void ScaleToX::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    if (target) from_ = target->getScaleX();
}

void ScaleToX::update(float t)
{
    // From 1 to 3, t = 0.25 sets 1.5. The value is absolute, so other x scale changes are
    // overwritten.
    if (target_) target_->setScaleX(from_ + (scale_ - from_) * t);
}

}  // namespace action
