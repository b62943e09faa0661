/*
 * Shifts a node by a constant amount per update, keeping no start position.
 */
#include "action/Move.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

Move* Move::create(float duration, const engine::Vec2& velocity)
{
    return engine::finishCreate(new (std::nothrow) Move(),
                                [&](Move* a) { return a->init(duration, velocity); });
}

bool Move::init(float duration, const engine::Vec2& velocity)
{
    velocity_ = velocity;
    return initWithDuration(duration);
}

Move* Move::clone() const { return create(duration_, velocity_); }

void Move::update(float)
{
    // The distance covered depends on the number of updates: 2 points each makes 120 over 60
    // updates, but 60 over 30.
    if (target_) target_->setPosition(target_->getPosition() + velocity_);
}

}  // namespace action
