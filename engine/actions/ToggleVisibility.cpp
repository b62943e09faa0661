/*
 * Flips the target's visibility on every update() call, so the result depends on how often it is
 * called; the reverse is another toggle, since a second flip restores the first state.
 */
#include "engine/actions/ToggleVisibility.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create()
{
    return finishCreate(new (std::nothrow) ToggleVisibility(), [](ToggleVisibility*) { return true; });
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

void ToggleVisibility::update(float)
{
    if (Node* target = getTarget()) target->setVisible(!target->isVisible());
}

}  // namespace engine
