/*
 * Builds custom listeners that are autoreleased, so a caller must register or retain the result to
 * keep it beyond the current pool.
 */
#include "engine/events/EventListenerCustom.h"

#include <new>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback)
{
    auto* listener = new (std::nothrow) EventListenerCustom(eventName);
    if (!listener) return nullptr;
    listener->onCustomEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

}  // namespace engine
