// EventTouch: one touch changing phase (began, moved, ended, cancelled).
#pragma once

#include "engine/events/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

    EventTouch(EventCode code, Touch* touch) : Event(Type::Touch), code_(code), touch_(touch) {}

    EventCode getEventCode() const { return code_; }
    Touch* getTouch() const { return touch_; }

private:
    EventCode code_;
    Touch* touch_;  // not owned
};

}  // namespace engine
