#include "host/HandleRegistry.h"

#include <cstdint>

#include "engine/base/Log.h"

namespace host {

HandleRegistry& HandleRegistry::getInstance()
{
    // Never destroyed: objects may revoke their handles while statics are torn down.
    static HandleRegistry* registry = new HandleRegistry();
    return *registry;
}

jlong HandleRegistry::handleOf(const void* object)
{
    // The whole address: a 64-bit process cannot squeeze it into 32 bits.
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(object));
}

jlong HandleRegistry::issue(void* object, HandleKind kind)
{
    const jlong handle = handleOf(object);
    if (!object) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_[handle] = Entry{kind, 0};
    return handle;
}

void HandleRegistry::revoke(const void* object)
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(handleOf(object));
}

bool HandleRegistry::kindOf(jlong handle, HandleKind& kind, const char* entry) const
{
    if (handle == 0) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(handle);
        if (it != entries_.end()) {
            kind = it->second.kind;
            return true;
        }
    }
    engine::log("%s: unknown handle %lld ignored", entry, static_cast<long long>(handle));
    return false;
}

void* HandleRegistry::find(jlong handle, HandleKind kind, const char* entry) const
{
    HandleKind found;
    if (!kindOf(handle, found, entry)) return nullptr;
    if (found != kind) {
        engine::log("%s: handle %lld is of another kind, ignored", entry, static_cast<long long>(handle));
        return nullptr;
    }
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(handle));
}

bool HandleRegistry::noteHostRetain(jlong handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(handle);
    if (it == entries_.end()) return false;
    ++it->second.hostRetains;
    return true;
}

bool HandleRegistry::takeHostRetain(jlong handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(handle);
    if (it == entries_.end() || it->second.hostRetains == 0) return false;
    --it->second.hostRetains;
    return true;
}

bool HandleRegistry::contains(jlong handle) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.count(handle) != 0;
}

}  // namespace host
