// CallFunc: an instant action that calls a function once when it runs (CallFuncN passes
// the target node). An empty function does nothing. The function may stop actions, run
// new ones or remove the target.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    // The same call: a callback has no direction.
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    CallFunc() = default;
    bool init(std::function<void()> function);

private:
    std::function<void()> function_;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

protected:
    CallFuncN() = default;
    bool init(std::function<void(Node*)> function);

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
