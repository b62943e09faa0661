// Ease<T>: the engine's ease action T (engine::EaseBounceOut, ...) over an interval part.
// Extra arguments after the part go to T::create (a rate, a period).
//
//   logo->runAction(Ease<engine::EaseBounceOut>(ActionInterval<engine::MoveBy>(1.0f, engine::Vec2(0, -90)))
//                   >> ActionInterval<action::ShakeFadeOut>(1.0f, 2.0f));
//
// Ownership: the ease is held autoreleased, not retained; it retains its part.
#pragma once

#include <type_traits>
#include <utility>

#include "action/fluxion/ActionModifier.h"

namespace action::fluxion {

template <class T>
class Ease : public ActionModifier {
public:
    // Null when the part converts to null.
    template <class... Extra>
    explicit Ease(const ActionIntervalBase& part, Extra&&... extra)
        : Ease(static_cast<engine::ActionInterval*>(part), std::forward<Extra>(extra)...)
    {
    }
    template <class... Extra>
    explicit Ease(engine::ActionInterval* part, Extra&&... extra)
        : ActionModifier(part ? T::create(part, std::forward<Extra>(extra)...) : nullptr)
    {
        static_assert(std::is_base_of_v<engine::ActionInterval, T>, "Ease<T> takes an engine ease kind");
    }

    operator engine::FiniteTimeAction*() const override { return action_; }
    T* get() const { return static_cast<T*>(action_); }
};

}  // namespace action::fluxion
