// HandleRegistry: the native objects this process has handed to the host, by the handle
// the host holds. A value coming back from the host is only turned into an object when
// it is one of these and of the kind the entry point expects, so a stale or made-up
// value is never dereferenced. It also counts the references the host took with
// nativeRetain, so the host can never release more than it retained.
#pragma once

#include <jni.h>

#include <mutex>
#include <unordered_map>

namespace host {

enum class HandleKind { Video, Social, ImagePicker, CallFunc };

class HandleRegistry {
public:
    static HandleRegistry& getInstance();
    HandleRegistry(const HandleRegistry&) = delete;
    HandleRegistry& operator=(const HandleRegistry&) = delete;

    // A native object as the host sees it: its whole address as a Java long (0 for none).
    static jlong handleOf(const void* object);

    // Registers a live object (the pointer of its most derived type) and returns its handle.
    jlong issue(void* object, HandleKind kind);
    // Forgets the object; called when it dies.
    void revoke(const void* object);

    // The object behind `handle` when this process issued it as `kind` and it is alive;
    // null otherwise. An unknown non-zero handle is logged with `entry`, 0 silently null.
    void* find(jlong handle, HandleKind kind, const char* entry) const;
    // The kind of a live handle; false for an unknown one (logged with `entry`).
    bool kindOf(jlong handle, HandleKind& kind, const char* entry) const;

    // One reference the host took; false when the handle is unknown.
    bool noteHostRetain(jlong handle);
    // Takes back one reference the host took; false (nothing to release) when it holds none.
    bool takeHostRetain(jlong handle);

    bool contains(jlong handle) const;

private:
    HandleRegistry() = default;

    struct Entry {
        HandleKind kind;
        unsigned hostRetains = 0;
    };

    mutable std::mutex mutex_;
    std::unordered_map<jlong, Entry> entries_;
};

}  // namespace host
