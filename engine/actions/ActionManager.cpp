#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Removed actions leave a null slot and a dead target leaves `removed`, so that indexes
// stay valid while update() walks them; sweep() clears both outside the walk.
struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;
    std::size_t live = 0;  // slots that hold an action
    // Actions are appended, so the ones added during update() number `updateSerial` are
    // those from index `addedFrom` on; that update leaves them for the next.
    std::uint64_t updateSerial = 0;
    std::size_t addedFrom = 0;
    bool paused = false;
    bool removed = false;
};

// Held by every public call: releases wait until the outermost one ends, because a release
// may free a node whose destructor comes back here (forgetTarget) while a loop of ours
// still walks the lists.
class ActionManager::Batch {
public:
    explicit Batch(ActionManager& manager) : manager_(manager) { ++manager_.depth_; }
    ~Batch()
    {
        if (--manager_.depth_ == 0) manager_.settle();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    ActionManager& manager_;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

ActionManager::Element* ActionManager::findOrAdd(Node* target, bool paused)
{
    if (Element* element = find(target)) {
        // During update() an emptied target keeps its place until the sweep at the end;
        // outside it, the target's next action starts it again at the end of the order.
        if (element->live > 0 || updating_) return element;
        retire(element);
    }
    elements_.push_back(std::make_unique<Element>());
    ++slots_;
    Element* element = elements_.back().get();
    element->target = target;
    element->paused = paused;
    index_[target] = element;
    return element;
}

void ActionManager::retire(Element* element)
{
    index_.erase(element->target);
    element->removed = true;
    ++holes_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    Batch batch(*this);
    Element* element = findOrAdd(target, paused);
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        log("ActionManager: the action is already running on this target");
        return;
    }
    action->retain();
    if (updating_ && element->updateSerial != updateSerial_) {
        element->updateSerial = updateSerial_;
        element->addedFrom = element->actions.size();
    }
    element->actions.push_back(action);
    ++element->live;
    ++slots_;
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* element, std::size_t index, bool stop)
{
    Action* action = element->actions[index];
    // Clear the slot first: stop() may come back here for the same action.
    element->actions[index] = nullptr;
    --element->live;
    ++holes_;
    deferredReleases_.push_back(action);
    if (stop && action->getTarget()) action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Batch batch(*this);
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeAt(element, std::size_t(it - element->actions.begin()), true);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Batch batch(*this);
    Element* element = find(target);
    if (!element || tag == Action::INVALID_TAG) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeAt(element, i, true);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Batch batch(*this);
    Element* element = find(target);
    if (!element || tag == Action::INVALID_TAG) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) removeAt(element, i, true);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Batch batch(*this);
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) removeAt(element, i, true);
    }
}

void ActionManager::removeAllActions()
{
    Batch batch(*this);
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e].get();
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]) removeAt(element, i, true);
        }
    }
}

void ActionManager::forgetTarget(Node* target)
{
    Batch batch(*this);
    Element* element = find(target);
    if (!element) return;
    retire(element);
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (Action* action = element->actions[i]) {
            action->setTarget(nullptr);
            action->setOriginalTarget(nullptr);
            removeAt(element, i, false);
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = find(target);
    if (!element || tag == Action::INVALID_TAG) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    return element ? element->live : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    updating_ = true;
    ++updateSerial_;
    // Actions get no reference per step: one removed meanwhile is released after the walk.
    // The target is held across its actions' steps (a plain count, no atomics), since a
    // composite may go on touching it after one of its parts removed the node.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e].get();
        if (element->removed || element->paused || element->live == 0) continue;
        Node* target = element->target;
        target->retain();
        const std::size_t actionCount =
            element->updateSerial == updateSerial_ ? element->addedFrom : element->actions.size();
        for (std::size_t i = 0; i < actionCount && !element->paused && !element->removed; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            if (action->advance(dt) && element->actions[i] == action) {
                element->actions[i] = nullptr;
                --element->live;
                ++holes_;
                action->stop();
                deferredReleases_.push_back(action);
            }
        }
        // Last: this may free the target, whose destructor calls forgetTarget.
        target->release();
    }
    updating_ = false;
    if (depth_ > 0) return;  // the outermost call settles
    if (holes_ > 0) sweep();
    releaseDeferred();
}

void ActionManager::settle()
{
    if (updating_) return;  // update() settles when its walk ends
    if (holes_ >= 16 && holes_ * 2 >= slots_) sweep();
    releaseDeferred();
}

void ActionManager::sweep()
{
    slots_ = 0;
    for (auto& element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        slots_ += actions.size();
    }
    auto gone = [this](const std::unique_ptr<Element>& element) {
        if (!element->removed && element->live > 0) return false;
        if (!element->removed) index_.erase(element->target);
        return true;
    };
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), gone), elements_.end());
    slots_ += elements_.size();
    holes_ = 0;
}

void ActionManager::releaseDeferred()
{
    // A release may free a node or an action whose destructor removes more: those join
    // deferredReleases_ and are released by the next turn of the loop.
    ++depth_;
    while (!deferredReleases_.empty()) {
        releasing_.swap(deferredReleases_);
        for (Action* action : releasing_) action->release();
        releasing_.clear();
    }
    --depth_;
}

}  // namespace engine
