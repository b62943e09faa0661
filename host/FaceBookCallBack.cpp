/*
 * Ties a reply handler to a registry handle for exactly as long as the object lives: registered in
 * the constructor, revoked in the destructor.
 */
#include "host/FaceBookCallBack.h"

#include <new>

#include "host/HandleRegistry.h"

FaceBookCallBack* FaceBookCallBack::create(const SocialHandler& handler)
{
    return new (std::nothrow) FaceBookCallBack(handler);
}

FaceBookCallBack::FaceBookCallBack(const SocialHandler& handler) : handler_(handler)
{
    // Done during construction, so getHandle already answers when create returns; create gives
    // null if memory runs out.
    host::HandleRegistry::getInstance().issue(this, host::HandleKind::Social);
}

FaceBookCallBack::~FaceBookCallBack() { host::HandleRegistry::getInstance().revoke(this); }

jlong FaceBookCallBack::getHandle() const { return host::HandleRegistry::getInstance().handleOf(this); }

void FaceBookCallBack::reply(int code, const std::string& message) const
{
    if (handler_) handler_(code, message);
}
