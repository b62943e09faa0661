/*
 * Brings builder values and raw engine pointers down to one append, so null is checked in a single
 * place.
 */
#include "action/fluxion/ActionIntervalBase.h"

#include "engine/actions/ActionList.h"

namespace action::fluxion {

void ActionIntervalBase::addAction(engine::ActionList& list, const ActionBase& part)
{
    // The cast runs the part's conversion and selects the pointer overload; passing `part` itself
    // would call this function again.
    addAction(list, static_cast<engine::FiniteTimeAction*>(part));
}

void ActionIntervalBase::addAction(engine::ActionList& list, engine::FiniteTimeAction* part)
{
    if (!part) return;
    list.add(part);
}

}  // namespace action::fluxion
