// Repeat: a builder value holding the engine's repeat action, which runs one part a given
// number of times in a row.
//
//   node->runAction(Repeat(ActionInterval<engine::RotateBy>(0.5f, 90.0f), 4));
//
// Ownership: the repeat is held autoreleased, not retained; it retains its part.
#pragma once

#include "action/fluxion/ActionIntervalBase.h"
#include "engine/actions/Repeat.h"

namespace action::fluxion {

class Repeat : public ActionIntervalBase {
public:
    // Null when the part converts to null.
    Repeat(const ActionBase& part, unsigned times);
    Repeat(engine::FiniteTimeAction* part, unsigned times);

    operator engine::FiniteTimeAction*() const override;
    operator engine::ActionInterval*() const override;
    engine::Repeat* get() const { return action_; }

private:
    engine::Repeat* action_;  // autoreleased, not retained
};

}  // namespace action::fluxion
