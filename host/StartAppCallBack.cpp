/*
 * Ties a function to a registry handle for as long as the object lives; run() leaves the function
 * in place, so it can be called repeatedly.
 */
#include "host/StartAppCallBack.h"

#include <utility>

#include "host/HandleRegistry.h"

StartAppCallBack::StartAppCallBack(std::function<void()> onDone) : onDone_(std::move(onDone))
{
    host::HandleRegistry::getInstance().issue(this, host::HandleKind::Video);
}

StartAppCallBack::~StartAppCallBack() { host::HandleRegistry::getInstance().revoke(this); }

jlong StartAppCallBack::getHandle() const { return host::HandleRegistry::getInstance().handleOf(this); }

void StartAppCallBack::run() const
{
    if (onDone_) onDone_();
}
