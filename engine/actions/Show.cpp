/*
 * Makes the target visible when updated, whatever the time value; with no target it does nothing,
 * and its reverse is a Hide action.
 */
#include "engine/actions/Show.h"

#include <new>

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return finishCreate(new (std::nothrow) Show(), [](Show*) { return true; }); }

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float)
{
    if (Node* target = getTarget()) target->setVisible(true);
}

}  // namespace engine
