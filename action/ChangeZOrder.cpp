/*
 * Stores a z-order at creation and applies it to the target when updated; the previous order is
 * not kept.
 */
#include "action/ChangeZOrder.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

ChangeZOrder* ChangeZOrder::create(int z)
{
    return engine::finishCreate(new (std::nothrow) ChangeZOrder(), [&](ChangeZOrder* a) { return a->init(z); });
}

bool ChangeZOrder::init(int z)
{
    z_ = z;
    return true;
}

ChangeZOrder* ChangeZOrder::clone() const { return create(z_); }

// Reversing does not bring back the order the target had before.
ChangeZOrder* ChangeZOrder::reverse() const { return create(z_); }

void ChangeZOrder::update(float)
{
    if (target_) target_->setLocalZOrder(z_);
}

}  // namespace action
