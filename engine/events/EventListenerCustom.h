// EventListenerCustom: hears the custom events of one name.
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

// The event name goes to the base class as the listener ID, so all listeners for one name share an
// ID.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);

    std::function<void(EventCustom*)> onCustomEvent;

    // False while the callback is empty, and the dispatcher refuses such a listener.
    bool checkAvailable() const override { return bool(onCustomEvent); }

private:
    explicit EventListenerCustom(const std::string& eventName) : EventListener(Type::Custom, eventName) {}
};

}  // namespace engine
