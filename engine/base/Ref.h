// Ref: intrusive reference count shared by every engine object that outlives a call.
// A new object starts with one reference owned by its creator; autorelease() hands that
// reference to the pool, which drops it when the current frame ends.
#pragma once

#include <atomic>
#include <new>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Moves the creator's reference to the autorelease pool; returns this.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_.load(std::memory_order_relaxed); }

protected:
    Ref() = default;

private:
    // Atomic because loader workers retain cached objects (textures of sprite sheets)
    // that the main thread retains and releases too. Everything else stays main-thread only.
    std::atomic<unsigned int> referenceCount_{1};
};

// The usual ending of a static create(): autorelease when init succeeded, else destroy.
// Usage: return finishCreate(new (std::nothrow) T(), [&](T* t) { return t->init(a, b); });
template <class T, class Init>
T* finishCreate(T* object, Init&& init)
{
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Shorthand for the common create() that calls a plain init().
template <class T>
T* createWithInit()
{
    return finishCreate(new (std::nothrow) T(), [](T* t) { return t->init(); });
}

// Retains the new value before releasing the old one, so assigning the same object is safe.
template <class T>
void assignRetained(T*& slot, T* value)
{
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
