/*
 * Holds the atomic count paths that retain() and release() take for thread-shared objects, and the
 * hand-over to the autorelease pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retainShared()
{
    const unsigned int before = __atomic_fetch_add(&referenceCount_, 1u, __ATOMIC_RELAXED);
    assert(before > 0 && "retain of a dead object");
    (void)before;
}

void Ref::releaseShared()
{
    // Acquire-release order makes the other threads' earlier writes visible to the thread that
    // deletes.
    const unsigned int before = __atomic_fetch_sub(&referenceCount_, 1u, __ATOMIC_ACQ_REL);
    assert(before > 0 && "release of a dead object");
    if (before == 1) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
