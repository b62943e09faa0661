// ActionIntervalBase: a builder value that runs for a duration, so it can also be seen as
// an engine interval action (what eases and the engine's speed action take). It also holds
// the one routine the composites fill their lists with.
#pragma once

#include "action/fluxion/ActionBase.h"

namespace engine {
class ActionList;
}

namespace action::fluxion {

class ActionIntervalBase : public ActionBase {
public:
    // The same engine action as the finite-time conversion, seen as an interval action.
    virtual operator engine::ActionInterval*() const = 0;

    // Converts `part` (a composite makes a new engine sequence or spawn here) and appends
    // the result to `list`, which retains it; a part that converts to null is skipped.
    static void addAction(engine::ActionList& list, const ActionBase& part);
    // Appends an engine action unchanged; null is skipped.
    static void addAction(engine::ActionList& list, engine::FiniteTimeAction* part);

protected:
    ActionIntervalBase() = default;
};

}  // namespace action::fluxion
