#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    const unsigned int before = referenceCount_.fetch_add(1, std::memory_order_relaxed);
    assert(before > 0 && "retain of a dead object");
    (void)before;
}

void Ref::release()
{
    const unsigned int before = referenceCount_.fetch_sub(1, std::memory_order_acq_rel);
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
