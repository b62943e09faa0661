// EventListenerTouchOneByOne: hears touches one at a time. A touch is claimed by
// returning true from onTouchBegan; only claiming listeners hear its moves, end or
// cancel. With swallowing on, a claimed touch reaches no listener after this one.
#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    bool checkAvailable() const override { return bool(onTouchBegan); }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne, LISTENER_ID) {}

    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(Touch* touch);
    void unclaimAll();

    bool swallow_ = false;
    std::vector<Touch*> claimed_;  // retained
};

}  // namespace engine
