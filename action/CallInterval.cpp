/*
 * Hands the action's progress to a stored callable, which a clone copies along with the duration.
 */
#include "action/CallInterval.h"

#include <new>
#include <utility>

namespace action {

CallInterval* CallInterval::create(float duration, std::function<void(float)> function)
{
    return engine::finishCreate(new (std::nothrow) CallInterval(), [&](CallInterval* a) {
        return a->init(duration, std::move(function));
    });
}

bool CallInterval::init(float duration, std::function<void(float)> function)
{
    function_ = std::move(function);
    return initWithDuration(duration);
}

CallInterval* CallInterval::clone() const { return create(duration_, function_); }

void CallInterval::update(float t)
{
    // Calling an empty std::function throws bad_function_call, so it is tested first. The target
    // plays no part here.
    if (function_) function_(t);
}

}  // namespace action
