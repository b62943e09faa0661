/*
 * Chooses the `addAction` overload by which pointer is set, the builder value first and the plain
 * engine action otherwise.
 */
#include "action/fluxion/Part.h"

#include "action/fluxion/ActionIntervalBase.h"

namespace action::fluxion {

void Part::addTo(engine::ActionList& list) const
{
    if (value_)
        ActionIntervalBase::addAction(list, *value_);
    else
        ActionIntervalBase::addAction(list, action_);
}

}  // namespace action::fluxion
