// EventListenerKeyboard: hears key presses and releases (the back key included).
#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace engine {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    // Shared by every keyboard listener, because keys are not told apart by ID.
    static constexpr const char* LISTENER_ID = "__keyboard";

    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    // One callback is enough, so a registered listener may still have the other one empty; test
    // each before calling it.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard, LISTENER_ID) {}
};

}  // namespace engine
