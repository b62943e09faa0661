// ActionInterval<T>: a builder value holding one engine interval action of kind T (an
// engine action such as engine::ScaleTo or a custom one such as action::SlideIn), made at
// construction from T::create(args...).
//
//   node->runAction(ActionInterval<engine::ScaleTo>(0.2f, 1.0f, 0.0f));
//
// Ownership: the action is held as create() returned it, autoreleased and not retained;
// copies share it. A failed create() leaves the value null, and composites skip it.
#pragma once

#include <type_traits>
#include <utility>

#include "action/fluxion/ActionIntervalBase.h"

namespace action::fluxion {

template <class T>
class ActionInterval : public ActionIntervalBase {
public:
    // Arguments go to T::create unchanged (a lone ActionInterval<T> argument copies instead).
    template <class... Args,
              class = std::enable_if_t<!(sizeof...(Args) == 1 &&
                                         (std::is_same_v<std::decay_t<Args>, ActionInterval> && ...))>>
    explicit ActionInterval(Args&&... args) : action_(T::create(std::forward<Args>(args)...))
    {
        static_assert(std::is_base_of_v<engine::ActionInterval, T>,
                      "ActionInterval<T> takes an engine interval action kind");
    }

    // A value over an action made elsewhere (may be null).
    static ActionInterval wrap(T* action) { return ActionInterval(Wrapped{}, action); }

    operator engine::FiniteTimeAction*() const override { return action_; }
    operator engine::ActionInterval*() const override { return action_; }
    T* get() const { return action_; }
    // The held action's reverse (a new engine action, autoreleased), or null when there is
    // none or no action: `wiggle >> wiggle.reverse()`.
    auto reverse() const -> decltype(std::declval<const T&>().reverse())
    {
        return action_ ? action_->reverse() : nullptr;
    }

private:
    struct Wrapped {};
    ActionInterval(Wrapped, T* action) : action_(action) {}

    T* action_;  // autoreleased, not retained
};

}  // namespace action::fluxion
