/*
 * Makes autoreleased keyboard listeners whose callbacks start empty; create() returns null when
 * allocation fails.
 */
#include "engine/events/EventListenerKeyboard.h"

#include <new>

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener) listener->autorelease();
    return listener;
}

}  // namespace engine
