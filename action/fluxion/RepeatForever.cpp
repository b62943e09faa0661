/*
 * Builds a counted repeat once and returns that same action from each conversion.
 */
#include "action/fluxion/RepeatForever.h"

#include "engine/actions/Repeat.h"

namespace action::fluxion {

RepeatForever::RepeatForever(const ActionBase& part)
    : RepeatForever(static_cast<engine::FiniteTimeAction*>(part))
{
}

// The count is finite but huge: a part of 0.5 s would run for about 2,147,483,647 s, some 68
// years.
RepeatForever::RepeatForever(engine::FiniteTimeAction* part)
    : ActionModifier(engine::Repeat::create(part, kTimes))
{
}

RepeatForever::operator engine::FiniteTimeAction*() const { return action_; }

// The downcast holds because the constructor stores a `Repeat`.
engine::Repeat* RepeatForever::get() const { return static_cast<engine::Repeat*>(action_); }

}  // namespace action::fluxion
