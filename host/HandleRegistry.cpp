/*
 * Maps serial numbers to native objects and back, under one mutex. entries_ leads from handle to
 * object and handles_ from object to handle; issue and revoke change both together, so an object
 * has at most one live handle. Values from the host pass through find or lookUp, and the two
 * retain methods keep a count per handle.
 */
#include "host/HandleRegistry.h"

#include "engine/base/Log.h"

namespace host {

HandleRegistry& HandleRegistry::getInstance()
{
    // Never destroyed: objects may revoke their handles while statics are torn down.
    static HandleRegistry* registry = new HandleRegistry();
    return *registry;
}

jlong HandleRegistry::issue(void* object, HandleKind kind)
{
    if (!object) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    auto previous = handles_.find(object);
    // Issuing an object again retires its old number: if it held 5 and the last number given was
    // 8, then 5 is dropped and 9 returned, with the host's count back at 0.
    if (previous != handles_.end()) entries_.erase(previous->second);
    // Counting starts at 1, which leaves 0 free to mean null.
    const jlong handle = ++lastHandle_;
    entries_[handle] = Entry{object, kind, 0};
    handles_[object] = handle;
    return handle;
}

void HandleRegistry::revoke(const void* object)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(object);
    // An object that was never issued, or is already revoked, is ignored.
    if (it == handles_.end()) return;
    entries_.erase(it->second);
    handles_.erase(it);
}

jlong HandleRegistry::handleOf(const void* object) const
{
    if (!object) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(object);
    return it == handles_.end() ? 0 : it->second;
}

void* HandleRegistry::lookUp(jlong handle, HandleKind& kind, const char* entry) const
{
    if (handle == 0) return nullptr;
    {
        // The inner block frees the mutex before the log call. It guards the search only and does
        // not keep the object alive for the caller.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(handle);
        if (it != entries_.end()) {
            kind = it->second.kind;
            return it->second.object;
        }
    }
    engine::log("%s: unknown handle %lld ignored", entry, static_cast<long long>(handle));
    return nullptr;
}

void* HandleRegistry::find(jlong handle, HandleKind kind, const char* entry) const
{
    HandleKind found;
    void* object = lookUp(handle, found, entry);
    // Must come before the comparison, as lookUp sets the kind only when it finds the handle.
    if (!object) return nullptr;
    if (found != kind) {
        engine::log("%s: handle %lld is of another kind, ignored", entry, static_cast<long long>(handle));
        return nullptr;
    }
    return object;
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
    // The count is unsigned, so the zero test keeps it from wrapping: after two retains, two calls
    // succeed and a third answers false.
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
