/*
 * Gives the action bases their default behaviour: start records the target, stop drops it, and
 * update() does nothing until a subclass overrides it. In both families step() only forwards to
 * advance(), which moves the state, calls update() and reports completion.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Action* Action::reverse() const
{
    log("Action: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target)
{
    originalTarget_ = target;
    target_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    // Called for its log line; its Action* result does not fit the narrower return type.
    Action::reverse();
    return nullptr;
}

bool ActionInterval::initWithDuration(float seconds)
{
    duration_ = std::max(0.0f, seconds);
    elapsed_ = 0.0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt)
{
    advance(dt);
}

bool ActionInterval::advance(float dt)
{
    firstTick_ = false;
    elapsed_ += std::max(0.0f, dt);
    // With duration 2 and elapsed 2.25, t is 1, not 1.125; a zero duration skips the division.
    const float t = duration_ > 0.0f ? float(std::clamp(elapsed_ / duration_, 0.0, 1.0)) : 1.0f;
    update(t);
    return elapsed_ >= duration_;
}

ActionInterval* ActionInterval::reverse() const
{
    Action::reverse();
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    advance(dt);
}

bool ActionInstant::advance(float)
{
    update(1.0f);
    done_ = true;
    return true;
}

ActionInstant* ActionInstant::reverse() const
{
    Action::reverse();
    return nullptr;
}

}  // namespace engine
