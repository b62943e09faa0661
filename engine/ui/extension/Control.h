// Control: the base of the extension controls (switch, slider, stepper). A control is a
// node with its own touch listener (swallowing, on itself) and a list of target actions,
// each registered for a set of control events (bits); sendActionsForControlEvents calls
// every action whose set shares a bit with the events sent, in registration order. The
// extension controls send ValueChanged (256) when their value changes. Hidden controls,
// ones under a hidden parent and disabled ones hear no touches.
//
// Targets are not retained: a target must outlive the control or remove its actions
// (the wrappers that register themselves, the usual case, die with the control).
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace extension {

class Control : public Node {
public:
    enum class EventType : int {
        TouchDown = 1 << 0,
        DragInside = 1 << 1,
        DragOutside = 1 << 2,
        DragEnter = 1 << 3,
        DragExit = 1 << 4,
        TouchUpInside = 1 << 5,
        TouchUpOutside = 1 << 6,
        TouchCancel = 1 << 7,
        ValueChanged = 1 << 8,
    };
    enum class State : int { Normal = 1, Highlighted = 2, Disabled = 4, Selected = 8 };
    using Handler = std::function<void(Ref* sender, EventType event)>;

    Control();
    ~Control() override;
    bool init() override;

    // `action` on `target` for every event of `events` (bits may be combined).
    template <class T>
    void addTargetWithActionForControlEvents(T* target, void (T::*action)(Ref*, EventType), EventType events)
    {
        addTarget(target, [target, action](Ref* sender, EventType event) { (target->*action)(sender, event); },
                  events);
    }
    void addHandlerForControlEvents(Handler handler, EventType events) { addTarget(nullptr, std::move(handler), events); }
    // The actions of `target` registered for any of `events`.
    void removeTargetWithActionForControlEvents(Ref* target, EventType events);
    // Calls the actions registered for these events, once per event bit.
    void sendActionsForControlEvents(EventType events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool isHighlighted() const { return highlighted_; }
    State getState() const;

    // The touch in this control's space.
    Vec2 getTouchLocation(Touch* touch) const;
    bool isTouchInside(Touch* touch) const;
    // This control and every ancestor visible.
    bool hasVisibleParents() const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    // Lays the parts out again after a size or value change.
    virtual void needsLayout() {}
    // Whether a touch may begin here: enabled, visible, inside.
    bool acceptsTouch(Touch* touch) const;

private:
    struct Target {
        Ref* target;  // not retained; null for plain handlers
        Handler handler;
        int events;
    };
    void addTarget(Ref* target, Handler handler, EventType events);

    std::vector<Target> targets_;
    EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

constexpr Control::EventType operator|(Control::EventType a, Control::EventType b)
{
    return Control::EventType(int(a) | int(b));
}

constexpr bool operator&(Control::EventType a, Control::EventType b)
{
    return (int(a) & int(b)) != 0;
}

}  // namespace extension
}  // namespace engine
