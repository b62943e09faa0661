/*
 * Gathers parts in an owned list and builds a new sequence from it at each conversion.
 */
#include "action/fluxion/SequentialAction.h"

#include <utility>

#include "engine/actions/Sequence.h"

namespace action::fluxion {

SequentialAction& SequentialAction::append(Component part)
{
    list_.add(part);
    return *this;
}

SequentialAction::operator engine::FiniteTimeAction*() const { return toSequence(); }

SequentialAction::operator engine::ActionInterval*() const { return toSequence(); }

engine::Sequence* SequentialAction::toSequence() const
{
    return engine::Sequence::create(list_.items());
}

SequentialAction operator>>(Component first, Component second)
{
    return SequentialAction(first, second);
}

// For `a >> b >> c`, the temporary holding [a, b] binds here and becomes [a, b, c]. A named
// sequence is no rvalue, so it goes to the overload above and is nested as one part.
SequentialAction operator>>(SequentialAction&& sequence, Component next)
{
    sequence.append(next);
    return std::move(sequence);
}

}  // namespace action::fluxion
