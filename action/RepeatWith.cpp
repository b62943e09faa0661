#include "action/RepeatWith.h"

#include <new>
#include <utility>

namespace action {

RepeatWith* RepeatWith::create(float duration, unsigned n, std::function<void(float, unsigned)> function)
{
    return engine::finishCreate(new (std::nothrow) RepeatWith(), [&](RepeatWith* a) {
        return a->init(duration, n, std::move(function));
    });
}

bool RepeatWith::init(float duration, unsigned n, std::function<void(float, unsigned)> function)
{
    n_ = n;
    function_ = std::move(function);
    return initWithDuration(duration);
}

RepeatWith* RepeatWith::clone() const { return create(duration_, n_, function_); }

void RepeatWith::update(float t)
{
    // k / n with n = 0 would divide by zero; k < n also keeps t = 1 from a call n + 1.
    if (calls_ >= n_) return;
    if (!(t > float(calls_) / float(n_))) return;
    const unsigned k = calls_++;
    if (function_) function_(t, k);
}

}  // namespace action
