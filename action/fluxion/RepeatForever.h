// RepeatForever: a part repeated 4,294,967,295 times through the engine's counted repeat
// action, not its endless one, so the result is still a finite-time action and can be a
// part of a sequence (which then never gets past it in practice).
//
//   sprite->runAction(RepeatForever(ActionInterval<engine::Animate>(animation)));
//
// Ownership: the repeat is held autoreleased, not retained; it retains its part.
#pragma once

#include "action/fluxion/ActionModifier.h"
#include "engine/actions/Repeat.h"

namespace action::fluxion {

class RepeatForever : public ActionModifier {
public:
    static constexpr unsigned kTimes = 0xFFFFFFFFu;

    // Null when the part converts to null.
    explicit RepeatForever(const ActionBase& part);
    explicit RepeatForever(engine::FiniteTimeAction* part);

    operator engine::FiniteTimeAction*() const override;
    engine::Repeat* get() const;
};

}  // namespace action::fluxion
