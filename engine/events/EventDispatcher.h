// EventDispatcher: delivers touch, keyboard and custom events to registered listeners.
//
// Order for one event: fixed priorities below 0 (lowest first), then scene-graph
// listeners from the node drawn last (on top) to the node drawn first, then fixed
// priorities above 0. Listeners on nodes outside the running scene hear nothing.
// Listeners may be added or removed (their own included) from inside any callback:
// an added listener hears from the next event on; a removed one hears nothing more and is
// released once the outermost dispatch returns. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Both retain the listener; false (logged) when it is already registered or has no
    // callback, when `node` is null, or for the reserved fixed priority 0.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    bool addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1 (after scene-graph listeners).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    // The listeners of `node`, and of its descendants when `recursive`.
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Node::pause / resume (and so leaving and entering the running scene) call these.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Off: nothing is dispatched at all.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch and key input off (nested; transitions use it). Turning it off cancels every
    // claimed touch, so a pressed button hears onTouchCancelled. Custom events still flow.
    void suspendInput();
    void resumeInput();
    bool isInputSuspended() const { return inputSuspended_ > 0; }

    // Registered listeners, for diagnostics and tests.
    std::size_t getListenerCount() const { return listeners_.size(); }

private:
    bool add(EventListener* listener);
    void remove(EventListener* listener);
    // The usable listeners of `type` (and custom name), in delivery order.
    std::vector<EventListener*> ordered(int type, const std::string* name) const;
    void dispatchTouch(EventTouch* event);
    void dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners);
    void cancelClaimedTouches();
    void releaseRemoved();

    std::vector<EventListener*> listeners_;  // retained, in order of registration
    std::vector<EventListener*> removed_;    // released when the outermost dispatch ends
    int dispatchDepth_ = 0;
    int inputSuspended_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
