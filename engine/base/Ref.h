// Ref: intrusive reference count shared by every engine object that outlives a call.
// A new object starts with one reference owned by its creator; autorelease() hands that
// reference to the pool, which drops it when the current frame ends.
#pragma once

#include <cassert>
#include <new>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain()
    {
        if (threadShared_) {
            retainShared();
            return;
        }
        assert(referenceCount_ > 0 && "retain of a dead object");
        ++referenceCount_;
    }
    // Drops one reference; the object deletes itself when none is left.
    void release()
    {
        if (threadShared_) {
            releaseShared();
            return;
        }
        assert(referenceCount_ > 0 && "release of a dead object");
        if (--referenceCount_ == 0) delete this;
    }
    // Moves the creator's reference to the autorelease pool; returns this.
    Ref* autorelease();
    unsigned int getReferenceCount() const
    {
        return threadShared_ ? __atomic_load_n(&referenceCount_, __ATOMIC_RELAXED) : referenceCount_;
    }
    bool isThreadShared() const { return threadShared_; }

protected:
    Ref() = default;
    // For the kinds a loader worker retains or releases while the main thread holds them
    // too (textures and sprite frames of the sheet worker): their counts are atomic. Call
    // in the constructor, before the object can reach another thread.
    void shareAcrossThreads() { threadShared_ = true; }

private:
    void retainShared();
    void releaseShared();

    // A plain count: engine objects live on the main thread, and the hot paths (actions,
    // children, commands) retain and release all the time.
    unsigned int referenceCount_ = 1;
    bool threadShared_ = false;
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
