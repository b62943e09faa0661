/*
 * Keeps listeners in one flat list and, for each event, builds a filtered snapshot in calling
 * order: negative priorities, scene-graph listeners from the topmost node down, then positive
 * priorities. Callbacks may add or remove listeners during a dispatch: additions wait for a later
 * snapshot, while removals clear registered_, which the loops test before calling. dispatchDepth_
 * counts nested dispatches, and removed listeners are kept in removed_ until it returns to 0, so
 * snapshot pointers stay valid. A touch is claimed when it begins, and its later phases go only to
 * the listeners that claimed it.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// A node counts as its own descendant; a null node gives false.
bool isDescendantOf(const Node* node, const Node* ancestor)
{
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// Keeps a node alive for the length of a callback that may remove it from its parent.
class NodeHold {
public:
    explicit NodeHold(Node* node) : node_(node) { if (node_) node_->retain(); }
    ~NodeHold() { if (node_) node_->release(); }
    // A copy would release the node a second time for a single retain.
    NodeHold(const NodeHold&) = delete;
    NodeHold& operator=(const NodeHold&) = delete;

private:
    Node* node_;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // remove() parks listeners in removed_ if a dispatch is still counted, so the list is drained
    // afterwards as well.
    removeAllEventListeners();
    releaseRemoved();
}

bool EventDispatcher::add(EventListener* listener)
{
    if (!listener) {
        log("EventDispatcher: null listener");
        return false;
    }
    // One registration at a time keeps a listener in the list at most once, which is why remove()
    // erases a single entry.
    if (listener->registered_) {
        log("EventDispatcher: the listener is already registered");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: the listener has no callback");
        return false;
    }
    // The dispatcher's own reference, given back by remove() or, during a dispatch, by
    // releaseRemoved().
    listener->retain();
    listener->registered_ = true;
    listeners_.push_back(listener);
    return true;
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return false;
    }
    // Fields are set only on an unregistered listener, so a refused second registration cannot
    // move an active one to another node. Priority 0 is the mark by which ordered() knows a
    // scene-graph listener.
    if (listener && !listener->registered_) {
        listener->node_ = node;
        listener->fixedPriority_ = 0;
        // A listener added before its node runs starts paused and hears nothing until
        // resumeEventListenersForTarget() reaches it.
        listener->paused_ = !node->isRunning() || node->isPaused();
    }
    return add(listener);
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    // With priority 0 and no node, ordered() would take the listener for a scene-graph one and
    // follow a null node_.
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return false;
    }
    if (listener && !listener->registered_) {
        listener->node_ = nullptr;
        listener->fixedPriority_ = fixedPriority;
        // Pausing by target skips listeners without a node, so this one is not affected by it.
        listener->paused_ = false;
    }
    return add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places it after the negative and scene-graph listeners. The result is null when
    // add() refuses it.
    return addEventListenerWithFixedPriority(listener, 1) ? listener : nullptr;
}

void EventDispatcher::remove(EventListener* listener)
{
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // Cleared before any deferral: snapshots may still contain the listener, and this flag is what
    // makes them skip it.
    listener->registered_ = false;
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    if (dispatchDepth_ > 0) {
        removed_.push_back(listener);  // a dispatch in progress may still point to it
    } else {
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener && listener->registered_) remove(listener);
}

// Matches are collected first because remove() erases from listeners_, which would invalidate the
// loop. The recursive form follows parent links as they are now, so nodes already detached from
// this subtree are not reached.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (!node) return;
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_) {
        if (l->node_ && (l->node_ == node || (recursive && isDescendantOf(l->node_, node)))) doomed.push_back(l);
    }
    for (EventListener* l : doomed) remove(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_) {
        if (l->getType() == EventListener::Type::Custom && l->getListenerID() == eventName) doomed.push_back(l);
    }
    for (EventListener* l : doomed) remove(l);
}

void EventDispatcher::removeAllEventListeners()
{
    // A copy, since each remove() shortens listeners_.
    std::vector<EventListener*> doomed = listeners_;
    for (EventListener* l : doomed) remove(l);
}

// The flag is read when ordered() builds a snapshot, so a listener already in the current one can
// still be called for that event.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    for (EventListener* l : listeners_) {
        if (l->node_ && (l->node_ == node || (recursive && isDescendantOf(l->node_, node)))) l->paused_ = true;
    }
}

// Pauses are not counted: one resume undoes any number of them.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    for (EventListener* l : listeners_) {
        if (l->node_ && (l->node_ == node || (recursive && isDescendantOf(l->node_, node)))) l->paused_ = false;
    }
}

// Suspensions nest: after two suspends and one resume the count is 1 and input stays off. Only the
// step from 0 cancels touches, and the count is already raised when those callbacks run.
void EventDispatcher::suspendInput()
{
    if (inputSuspended_++ == 0) cancelClaimedTouches();
}

void EventDispatcher::resumeInput()
{
    // A surplus resume leaves the count at 0, so it cannot cancel out a later suspend.
    if (inputSuspended_ > 0) --inputSuspended_;
}

// Builds the calling order for one listener type, and for one name when name is given. Priorities
// 5, -2, 0, -7 and 1 come out as -7, -2, the scene-graph listener, 1, 5.
std::vector<EventListener*> EventDispatcher::ordered(int type, const std::string* name) const
{
    std::vector<EventListener*> fixedBefore, sceneGraph, fixedAfter;
    for (EventListener* l : listeners_) {
        if (int(l->getType()) != type || !l->enabled_ || l->paused_) continue;
        if (name && l->getListenerID() != *name) continue;
        if (l->fixedPriority_ < 0) fixedBefore.push_back(l);
        else if (l->fixedPriority_ > 0) fixedAfter.push_back(l);
        else if (l->node_->isRunning()) sceneGraph.push_back(l);
    }
    auto byPriority = [](EventListener* x, EventListener* y) { return x->fixedPriority_ < y->fixedPriority_; };
    // Stable sorting keeps listeners of equal priority in registration order.
    std::stable_sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::stable_sort(fixedAfter.begin(), fixedAfter.end(), byPriority);

    if (!sceneGraph.empty()) {
        // Draw order of the running scene; a node not drawn there is not reachable.
        std::unordered_map<const Node*, std::size_t> drawIndex;
        // Nodes drawn later lie on top and get higher indexes: A, B, C drawn in that order get 0,
        // 1, 2 and are called C, B, A. Without a running scene the map stays empty and every
        // scene-graph listener is dropped.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            std::vector<Node*> drawn;
            scene->appendInDrawOrder(drawn);
            drawIndex.reserve(drawn.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) drawIndex[drawn[i]] = i;
        }
        // Must come before the sort, whose operator[] would otherwise insert an undrawn node with
        // index 0 and rank it with the first drawn one.
        sceneGraph.erase(std::remove_if(sceneGraph.begin(), sceneGraph.end(),
                                        [&](EventListener* l) { return !drawIndex.count(l->node_); }),
                         sceneGraph.end());
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&](EventListener* x, EventListener* y) {
            return drawIndex[x->node_] > drawIndex[y->node_];
        });
    }
    std::vector<EventListener*> all;
    all.reserve(fixedBefore.size() + sceneGraph.size() + fixedAfter.size());
    all.insert(all.end(), fixedBefore.begin(), fixedBefore.end());
    all.insert(all.end(), sceneGraph.begin(), sceneGraph.end());
    all.insert(all.end(), fixedAfter.begin(), fixedAfter.end());
    return all;
}

// Touch and keyboard events are dropped while input is suspended; custom events still go through.
void EventDispatcher::dispatchEvent(Event* event)
{
    if (!enabled_ || !event) return;
    ++dispatchDepth_;
    switch (event->getType()) {
    case Event::Type::Touch:
        if (!isInputSuspended()) dispatchTouch(static_cast<EventTouch*>(event));
        break;
    case Event::Type::Keyboard:
        if (!isInputSuspended()) dispatchToListeners(event, ordered(int(EventListener::Type::Keyboard), nullptr));
        break;
    case Event::Type::Custom: {
        const std::string& name = static_cast<EventCustom*>(event)->getEventName();
        dispatchToListeners(event, ordered(int(EventListener::Type::Custom), &name));
        break;
    }
    }
    // A callback that dispatches another event brings the depth to 2. The inner call returns it to
    // 1 and releases nothing, as the outer loop may still hold those pointers; the outer call
    // reaches 0 and releases them.
    if (--dispatchDepth_ == 0) releaseRemoved();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // The event lives on the stack for this call only, and userData is passed on as it is.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

// Serves keyboard and custom events; anything that is not a keyboard event is cast to a custom
// one, so touches must go through dispatchTouch().
void EventDispatcher::dispatchToListeners(Event* event, const std::vector<EventListener*>& listeners)
{
    for (EventListener* l : listeners) {
        if (!l->registered_) continue;  // removed by an earlier callback of this event
        event->setCurrentTarget(l->node_);
        NodeHold hold(l->node_);
        if (event->getType() == Event::Type::Keyboard) {
            auto* keyListener = static_cast<EventListenerKeyboard*>(l);
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            // Bound by reference to the handler for this direction; a listener may have only one
            // of the two, and the missing one is skipped.
            auto& callback = keyEvent->isPressed() ? keyListener->onKeyPressed : keyListener->onKeyReleased;
            if (callback) callback(keyEvent->getKeyCode(), event);
        } else {
            auto* custom = static_cast<EventListenerCustom*>(l);
            if (custom->onCustomEvent) custom->onCustomEvent(static_cast<EventCustom*>(event));
        }
        if (event->isStopped()) break;
    }
    // Clears the last listener's node, which is no longer held once the loop ends.
    event->setCurrentTarget(nullptr);
}

// On Began, a listener claims the touch by returning true. Moved, Ended and Cancelled then reach
// only listeners that hold the claim.
void EventDispatcher::dispatchTouch(EventTouch* event)
{
    Touch* touch = event->getTouch();
    if (!touch) return;
    const auto code = event->getEventCode();
    for (EventListener* l : ordered(int(EventListener::Type::TouchOneByOne), nullptr)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        if (!listener->registered_) continue;
        event->setCurrentTarget(listener->node_);
        NodeHold hold(listener->node_);
        bool claimedHere = false;
        if (code == EventTouch::EventCode::Began) {
            if (!listener->onTouchBegan || !listener->onTouchBegan(touch, event)) {
                // A listener can decline the touch and still stop the event for those below it.
                if (event->isStopped()) break;
                continue;
            }
            // onTouchBegan may have removed the listener; a claim made now would stay on one that
            // is no longer in the list. Swallowing still applies to it.
            if (listener->registered_) listener->claim(touch);
            claimedHere = true;
        } else {
            if (!listener->hasClaimed(touch)) continue;
            claimedHere = true;
            std::function<void(Touch*, Event*)>* callback = &listener->onTouchMoved;
            if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled) {
                // The claim is dropped before the callback, so if the callback suspends input,
                // cancelClaimedTouches() does not cancel the same touch again.
                listener->unclaim(touch);
                callback = code == EventTouch::EventCode::Ended ? &listener->onTouchEnded : &listener->onTouchCancelled;
            }
            if (*callback) (*callback)(touch, event);
        }
        // With two overlapping swallowing listeners, the upper one claims the touch at Began and
        // the loop ends. The lower one never claims it, so it is also skipped for Moved and Ended.
        if ((claimedHere && listener->swallow_) || event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::cancelClaimedTouches()
{
    // Runs outside dispatchEvent() too, so it raises the depth itself: a callback may remove
    // listeners that the snapshot still points to.
    ++dispatchDepth_;
    std::vector<EventListener*> snapshot = listeners_;
    for (EventListener* l : snapshot) {
        if (!l->registered_ || l->getType() != EventListener::Type::TouchOneByOne) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        std::vector<Touch*> claimed;
        // Emptied before the callbacks, so a nested cancel finds no touches left to report twice.
        claimed.swap(listener->claimed_);  // references move to this vector
        for (Touch* touch : claimed) {
            if (listener->registered_ && listener->onTouchCancelled) {
                EventTouch event(EventTouch::EventCode::Cancelled, touch);
                event.setCurrentTarget(listener->node_);
                NodeHold hold(listener->node_);
                listener->onTouchCancelled(touch, &event);
            }
            // Released whether or not the callback ran. If the first of two cancels removes the
            // listener, the second touch gets no callback but still loses its reference.
            touch->release();
        }
    }
    if (--dispatchDepth_ == 0) releaseRemoved();
}

void EventDispatcher::releaseRemoved()
{
    std::vector<EventListener*> done;
    // The member is emptied before the releases, so code run by a listener's destruction can add
    // to removed_ without disturbing this loop.
    done.swap(removed_);
    for (EventListener* l : done) l->release();
}

}  // namespace engine
