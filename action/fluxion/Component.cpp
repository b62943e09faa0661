/*
 * Passes the part on to the `addAction` overload for its kind; a builder value is converted only
 * now.
 */
#include "action/fluxion/Component.h"

#include "action/fluxion/ActionIntervalBase.h"

namespace action::fluxion {

void Component::addTo(engine::ActionList& list) const
{
    // A null `value_` means the pointer constructor was used, so a null action also lands in the
    // else branch and is skipped.
    if (value_)
        ActionIntervalBase::addAction(list, *value_);
    else
        ActionIntervalBase::addAction(list, action_);
}

}  // namespace action::fluxion
