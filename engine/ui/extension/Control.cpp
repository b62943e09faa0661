/*
 * Turns a touch into control events and delivers them to the registered actions. A touch accepted
 * at its start sets the highlight, and later moves compare the finger's place with it to tell
 * crossing the edge from staying on one side. The highlight changes before the matching events go
 * out, so actions already see the new value. Registrations share one list, filtered by event bits
 * both for sending and for removing.
 */
#include "engine/ui/extension/Control.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine {
namespace extension {

Control::Control() = default;

Control::~Control()
{
    // Null when init never got as far as creating it. The callbacks capture this control, so the
    // listener must leave the dispatcher first.
    if (touchListener_) {
        eventDispatcher_->removeEventListener(touchListener_);
        touchListener_->release();
    }
}

bool Control::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->retain();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void Control::addTarget(Ref* target, Handler handler, EventType events)
{
    // Calling an empty std::function throws, so one is never stored. Duplicates are kept: an
    // action added twice is called twice.
    if (!handler) return;
    targets_.push_back({target, std::move(handler), int(events)});
}

void Control::removeTargetWithActionForControlEvents(Ref* target, EventType events)
{
    // One shared bit removes the whole entry: an action registered for TouchDown and ValueChanged
    // (1 + 256 = 257) and removed for ValueChanged no longer hears TouchDown either. A null target
    // matches the plain handlers.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const Target& t) { return t.target == target && (t.events & int(events)); }),
                   targets_.end());
}

void Control::sendActionsForControlEvents(EventType events)
{
    retain();  // an action may drop the control
    // Goes from the lowest bit up and passes the handler one bit at a time: 288 calls the actions
    // for TouchUpInside (32), then those for ValueChanged (256). The list is copied anew for each
    // bit, so changes made by an action count from the next bit on.
    for (int bit = 1; bit <= int(EventType::ValueChanged); bit <<= 1) {
        if (!(int(events) & bit)) continue;
        // A copy: actions may add or remove targets.
        const std::vector<Target> targets = targets_;
        for (const Target& t : targets) {
            if (t.events & bit) t.handler(this, EventType(bit));
        }
    }
    release();
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    needsLayout();
}

Control::State Control::getState() const
{
    // The order is the priority: a disabled control reports Disabled even while highlighted or
    // selected, and a press hides the selection.
    if (!enabled_) return State::Disabled;
    if (highlighted_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

Vec2 Control::getTouchLocation(Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

bool Control::isTouchInside(Touch* touch) const
{
    // Scaled flat: no box to be inside (and no inverse to map the touch with).
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-6f) return false;
    const Size& size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(getTouchLocation(touch));
}

bool Control::hasVisibleParents() const
{
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Control::acceptsTouch(Touch* touch) const
{
    return enabled_ && hasVisibleParents() && isTouchInside(touch);
}

bool Control::onTouchBegan(Touch* touch, Event*)
{
    if (!acceptsTouch(touch)) return false;
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TouchDown);
    return true;
}

void Control::onTouchMoved(Touch* touch, Event*)
{
    const bool inside = isTouchInside(touch);
    // The highlight doubles as the memory of where the finger was. Moving off sends DragExit and
    // then DragOutside; further moves outside send DragOutside alone.
    if (inside != highlighted_) {
        setHighlighted(inside);
        sendActionsForControlEvents(inside ? EventType::DragEnter : EventType::DragExit);
    }
    sendActionsForControlEvents(inside ? EventType::DragInside : EventType::DragOutside);
}

void Control::onTouchEnded(Touch* touch, Event*)
{
    setHighlighted(false);
    // The lift point is tested afresh rather than taken from the highlight, which was just cleared
    // and may date from an earlier move.
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TouchUpInside : EventType::TouchUpOutside);
}

void Control::onTouchCancelled(Touch*, Event*)
{
    setHighlighted(false);
    sendActionsForControlEvents(EventType::TouchCancel);
}

}  // namespace extension
}  // namespace engine
