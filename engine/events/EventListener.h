// EventListener: the base of every listener the EventDispatcher calls. A listener is
// registered once, either on a node (scene-graph priority: the node drawn on top hears
// first, and only while the node is in the running scene) or with a fixed priority
// (negative: before every scene-graph listener, positive: after them; lower first).
// The dispatcher retains a listener while it is registered.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return type_; }
    // Custom listeners: the event name; the others: one id per type.
    const std::string& getListenerID() const { return listenerID_; }

    // A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener, else null.
    Node* getSceneGraphNode() const { return node_; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return fixedPriority_; }

    // Whether it has a callback worth registering.
    virtual bool checkAvailable() const = 0;

protected:
    EventListener(Type type, std::string listenerID) : type_(type), listenerID_(std::move(listenerID)) {}

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerID_;
    Node* node_ = nullptr;  // not retained: the node removes its listeners when it dies
    int fixedPriority_ = 0;
    bool enabled_ = true;
    bool paused_ = false;  // follows the node: paused while it is out of the running scene
    bool registered_ = false;
};

}  // namespace engine
