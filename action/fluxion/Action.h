// Action<T>: a builder value holding one engine instant action of kind T (a call-function
// or remove-self action, ...), made at construction from T::create(args...).
//
//   ActionInterval<engine::DelayTime>(3.0f) >> Action<engine::CallFunc>([this] { next(); })
//
// Ownership: as ActionInterval<T>: held autoreleased, not retained; copies share it.
#pragma once

#include <type_traits>
#include <utility>

#include "action/fluxion/ActionBase.h"

namespace action::fluxion {

template <class T>
class Action : public ActionBase {
public:
    // Arguments go to T::create unchanged (a lone Action<T> argument copies instead).
    template <class... Args,
              class = std::enable_if_t<!(sizeof...(Args) == 1 &&
                                         (std::is_same_v<std::decay_t<Args>, Action> && ...))>>
    explicit Action(Args&&... args) : action_(T::create(std::forward<Args>(args)...))
    {
        static_assert(std::is_base_of_v<engine::FiniteTimeAction, T>,
                      "Action<T> takes an engine instant action kind");
    }

    // A value over an action made elsewhere (may be null).
    static Action wrap(T* action) { return Action(Wrapped{}, action); }

    operator engine::FiniteTimeAction*() const override { return action_; }
    T* get() const { return action_; }

private:
    struct Wrapped {};
    Action(Wrapped, T* action) : action_(action) {}

    T* action_;  // autoreleased, not retained
};

}  // namespace action::fluxion
