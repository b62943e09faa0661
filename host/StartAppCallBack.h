// StartAppCallBack: what to do when a rewarded video the host shows has ended. Handed to
// the host as a handle; the native side never frees it, so it answers every reply.
#pragma once

#include <jni.h>

#include <functional>

#include "framework/Noncopyable.h"

class StartAppCallBack : private vorn::noncopyable {
public:
    // Registers the new holder with the handle registry.
    explicit StartAppCallBack(std::function<void()> onDone);
    virtual ~StartAppCallBack();

    jlong getHandle() const;
    // Runs the held function when there is one.
    void run() const;

private:
    std::function<void()> onDone_;
};
