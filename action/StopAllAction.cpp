#include "action/StopAllAction.h"

#include <new>

#include "engine/scene/Node.h"

namespace action {

StopAllAction* StopAllAction::create()
{
    return engine::finishCreate(new (std::nothrow) StopAllAction(), [](StopAllAction* a) { return a->init(); });
}

bool StopAllAction::init() { return initWithDuration(0.0f); }

StopAllAction* StopAllAction::clone() const { return create(); }

void StopAllAction::update(float)
{
    // This action is stopped (and may be released by its runner) inside the call: touch
    // nothing of it afterwards.
    if (engine::Node* target = target_) target->stopAllActions();
}

}  // namespace action
