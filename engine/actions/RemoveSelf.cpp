#include "engine/actions/RemoveSelf.h"

#include <new>

#include "engine/actions/ScopedRetain.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return finishCreate(new (std::nothrow) RemoveSelf(), [&](RemoveSelf* r) {
        r->cleanup_ = cleanup;
        return true;
    });
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

RemoveSelf* RemoveSelf::reverse() const { return clone(); }

void RemoveSelf::update(float)
{
    Node* target = getTarget();
    if (!target) return;
    // Removing may drop the last references to the node and to this action.
    ScopedRetain keepAction(this);
    ScopedRetain keepNode(target);
    target->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
