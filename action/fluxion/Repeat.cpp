/*
 * Builds the engine repeat once, in the constructor, so every conversion returns the same action,
 * unlike a sequence or parallel, which makes a new one each time.
 */
#include "action/fluxion/Repeat.h"

#include "engine/actions/Repeat.h"

namespace action::fluxion {

// The part is converted here, once.
Repeat::Repeat(const ActionBase& part, unsigned times)
    : Repeat(static_cast<engine::FiniteTimeAction*>(part), times)
{
}

Repeat::Repeat(engine::FiniteTimeAction* part, unsigned times)
    : action_(engine::Repeat::create(part, times))
{
}

Repeat::operator engine::FiniteTimeAction*() const { return action_; }

Repeat::operator engine::ActionInterval*() const { return action_; }

}  // namespace action::fluxion
