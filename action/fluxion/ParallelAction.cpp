/*
 * Collects parts in an owned list and wraps that list in a new spawn at each conversion, so
 * converting one value twice gives two spawns over the same actions.
 */
#include "action/fluxion/ParallelAction.h"

#include <utility>

#include "engine/actions/Spawn.h"

namespace action::fluxion {

ParallelAction& ParallelAction::append(Component part)
{
    list_.add(part);
    return *this;
}

ParallelAction::operator engine::FiniteTimeAction*() const { return toSpawn(); }

ParallelAction::operator engine::ActionInterval*() const { return toSpawn(); }

engine::Spawn* ParallelAction::toSpawn() const
{
    return engine::Spawn::create(list_.items());
}

ParallelAction operator&(Component first, Component second)
{
    return ParallelAction(first, second);
}

ParallelAction operator&(ParallelAction&& parallel, Component next)
{
    parallel.append(next);
    // `parallel` is an lvalue here and the list is move-only, so the move is required; it leaves
    // the source without a list.
    return std::move(parallel);
}

}  // namespace action::fluxion
