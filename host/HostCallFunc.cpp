/*
 * Couples an engine action to a registry handle, so the host can name it by number while it
 * exists.
 */
#include "host/HostCallFunc.h"

#include <new>
#include <utility>

#include "host/HandleRegistry.h"

namespace host {

HostCallFunc* HostCallFunc::create(std::function<void()> function)
{
    auto* made = engine::finishCreate(new (std::nothrow) HostCallFunc(),
                                      [&](HostCallFunc* c) { return c->init(std::move(function)); });
    // Only a fully initialised action is registered; for one that failed, the destructor's revoke
    // finds nothing.
    if (made) HandleRegistry::getInstance().issue(made, HandleKind::CallFunc);
    return made;
}

HostCallFunc::~HostCallFunc() { HandleRegistry::getInstance().revoke(this); }

jlong HostCallFunc::getHandle() const { return HandleRegistry::getInstance().handleOf(this); }

// 1.0 is the end of an action's progress.
void HostCallFunc::execute() { update(1.0f); }

}  // namespace host
