/*
 * Sets a node invisible in a single update, ignoring the progress value; a null target is skipped.
 */
#include "engine/actions/Hide.h"

#include <new>

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return finishCreate(new (std::nothrow) Hide(), [](Hide*) { return true; }); }

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float)
{
    if (Node* target = getTarget()) target->setVisible(false);
}

}  // namespace engine
