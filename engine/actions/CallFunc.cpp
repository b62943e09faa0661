/*
 * Wraps a callable, without or with the target node as argument, in an instant action that invokes
 * it from update(). Each update holds a reference to the action for the length of the call,
 * because the callable may release the action that stores it.
 */
#include "engine/actions/CallFunc.h"

#include <new>
#include <utility>

#include "engine/actions/ScopedRetain.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return finishCreate(new (std::nothrow) CallFunc(),
                        [&](CallFunc* c) { return c->init(std::move(function)); });
}

bool CallFunc::init(std::function<void()> function)
{
    function_ = std::move(function);
    return true;
}

// The std::function is copied, so objects it captured by value are copied too, while captured
// pointers and references stay shared.
CallFunc* CallFunc::clone() const { return create(function_); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float)
{
    // The call may drop the last reference to this action; keep it (and the function
    // being run) alive until the call returns.
    ScopedRetain keepAlive(this);
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return finishCreate(new (std::nothrow) CallFuncN(),
                        [&](CallFuncN* c) { return c->init(std::move(function)); });
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    function_ = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float)
{
    ScopedRetain keepAlive(this);
    // The check matters because calling an empty std::function throws std::bad_function_call.
    if (function_) function_(getTarget());
}

}  // namespace engine
