// ActionBase: the root of the builder's values. Each value stands for one engine action
// and converts to it implicitly, so a value can go straight into a node's runAction() or
// an engine create() call.
//
// Ownership: a conversion hands out the engine action as the engine's create() calls do,
// autoreleased and not retained for the caller. Values are built, converted and handed to
// the engine within one function; none is kept across frames.
#pragma once

// The engine action types must be complete here: picking the finite-time conversion for a
// plain engine::Action* parameter relies on their derivation.
#include "engine/actions/Action.h"

namespace action::fluxion {

class ActionBase {
public:
    virtual ~ActionBase() = default;

    // The engine action this value stands for; null when it could not be made.
    virtual operator engine::FiniteTimeAction*() const = 0;

protected:
    ActionBase() = default;
    ActionBase(const ActionBase&) = default;
    ActionBase(ActionBase&&) = default;
    ActionBase& operator=(const ActionBase&) = default;
    ActionBase& operator=(ActionBase&&) = default;
};

}  // namespace action::fluxion
