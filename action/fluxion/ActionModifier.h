// ActionModifier: a builder value holding an engine interval action made from another
// action (a repetition, an ease). The base of RepeatForever and Ease<T>.
//
// Ownership: the action is held autoreleased, not retained.
#pragma once

#include "action/fluxion/ActionIntervalBase.h"

namespace action::fluxion {

class ActionModifier : public ActionIntervalBase {
public:
    operator engine::ActionInterval*() const override { return action_; }

protected:
    explicit ActionModifier(engine::ActionInterval* action) : action_(action) {}

    engine::ActionInterval* action_;  // autoreleased, not retained
};

}  // namespace action::fluxion
