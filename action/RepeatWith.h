// RepeatWith: calls a function `n` times spread over its duration, the k-th call (k from
// 0) on the first frame whose t passes k / n, at most one call per frame, with (t, k).
// Calls are counted from creation, not from each start. `n` = 0 never calls.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace action {

class RepeatWith : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds.
    static RepeatWith* create(float duration, unsigned n, std::function<void(float, unsigned)> function);

    RepeatWith* clone() const override;
    void update(float t) override;

protected:
    RepeatWith() = default;
    bool init(float duration, unsigned n, std::function<void(float, unsigned)> function);

private:
    unsigned n_ = 0;
    unsigned calls_ = 0;
    std::function<void(float, unsigned)> function_;
};

}  // namespace action
