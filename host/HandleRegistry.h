// HandleRegistry: the native objects this process has handed to the host, by the handle
// the host holds. A handle is a serial number, never an address and never reused, so a
// stale handle of a freed object cannot reach a newer object that happens to live at the
// same address. A value coming back from the host is only turned into an object when it
// is a live handle of the kind the entry point expects. It also counts the references the
// host took with nativeRetain, so the host can never release more than it retained.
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

    // Registers a live object (the pointer of its most derived type) under a new serial
    // number and returns it; 0 for null.
    jlong issue(void* object, HandleKind kind);
    // Forgets the object; called when it dies. Its handle is never honoured again.
    void revoke(const void* object);

    // The handle of a live registered object; 0 for null or an object never issued.
    jlong handleOf(const void* object) const;

    // The object behind `handle` when this process issued it as `kind` and it is alive;
    // null otherwise. An unknown non-zero handle is logged with `entry`, 0 silently null.
    void* find(jlong handle, HandleKind kind, const char* entry) const;
    // The object and kind of a live handle; null for an unknown one (logged with `entry`).
    void* lookUp(jlong handle, HandleKind& kind, const char* entry) const;

    // One reference the host took; false when the handle is unknown.
    bool noteHostRetain(jlong handle);
    // Takes back one reference the host took; false (nothing to release) when it holds none.
    bool takeHostRetain(jlong handle);

    bool contains(jlong handle) const;

private:
    HandleRegistry() = default;

    struct Entry {
        void* object;
        HandleKind kind;
        unsigned hostRetains = 0;
    };

    mutable std::mutex mutex_;
    jlong lastHandle_ = 0;
    std::unordered_map<jlong, Entry> entries_;
    std::unordered_map<const void*, jlong> handles_;  // live object -> its handle
};

}  // namespace host
