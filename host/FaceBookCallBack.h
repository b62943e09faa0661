// FaceBookCallBack: the receiver of the social network's replies to one request (a
// status code and a message). Handed to the host as a handle; the native side never
// frees it, so it answers every reply the host sends.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "framework/Noncopyable.h"
#include "host/HostHandlers.h"

class FaceBookCallBack : private vorn::noncopyable {
public:
    // A new registered holder with a copy of `handler`; the caller hands it to the host.
    static FaceBookCallBack* create(const SocialHandler& handler);
    virtual ~FaceBookCallBack();

    jlong getHandle() const;
    // Calls the handler; an empty one does nothing.
    void reply(int code, const std::string& message) const;

private:
    explicit FaceBookCallBack(const SocialHandler& handler);

    SocialHandler handler_;
};
