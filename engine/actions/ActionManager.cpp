#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Removed actions leave a null slot and a dead target leaves `removed`, so that indexes
// stay valid while update() walks them; compact() clears both outside the walk.
struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;
    // Actions are appended, so the ones added during update() number `updateSerial` are
    // those from index `addedFrom` on; that update leaves them for the next.
    std::uint64_t updateSerial = 0;
    std::size_t addedFrom = 0;
    bool paused = false;
    bool removed = false;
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
    if (Element* element = find(target)) return element;
    elements_.push_back(std::make_unique<Element>());
    Element* element = elements_.back().get();
    element->target = target;
    element->paused = paused;
    index_[target] = element;
    return element;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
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
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* element, std::size_t index, bool stop)
{
    Action* action = element->actions[index];
    // Clear the slot first: stop() may come back here for the same action.
    element->actions[index] = nullptr;
    dirty_ = true;
    if (stop && action->getTarget()) action->stop();
    releaseAction(action);
}

void ActionManager::releaseAction(Action* action)
{
    // During update() the release waits for compact(): the action may be the one stepping,
    // and the walk keeps no reference of its own.
    if (updating_) {
        deferredReleases_.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeAt(element, std::size_t(it - element->actions.begin()), true);
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element || tag == Action::INVALID_TAG) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeAt(element, i, true);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element || tag == Action::INVALID_TAG) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) removeAt(element, i, true);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) removeAt(element, i, true);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActions()
{
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e].get();
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]) removeAt(element, i, true);
        }
    }
    if (!updating_) compact();
}

void ActionManager::forgetTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    index_.erase(target);
    element->removed = true;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (Action* action = element->actions[i]) {
            action->setTarget(nullptr);
            action->setOriginalTarget(nullptr);
            removeAt(element, i, false);
        }
    }
    if (!updating_) compact();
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
    if (!element) return 0;
    return std::size_t(std::count_if(element->actions.begin(), element->actions.end(),
                                     [](Action* a) { return a != nullptr; }));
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
    // Actions get no reference per step: one removed meanwhile is released in compact().
    // The target is held across its actions' steps (a plain count, no atomics), since a
    // composite may go on touching it after one of its parts removed the node.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e].get();
        if (element->removed || element->paused) continue;
        Node* target = element->target;
        target->retain();
        const std::size_t actionCount =
            element->updateSerial == updateSerial_ ? element->addedFrom : element->actions.size();
        for (std::size_t i = 0; i < actionCount && !element->paused && !element->removed; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            action->step(dt);
            if (element->actions[i] == action && action->isDone()) {
                element->actions[i] = nullptr;
                dirty_ = true;
                action->stop();
                deferredReleases_.push_back(action);
            }
        }
        // Last: this may free the target, whose destructor calls forgetTarget.
        target->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact()
{
    if (!dirty_) return;
    dirty_ = false;
    // Released after the lists are clean: a release may free a node whose destructor
    // comes back here (forgetTarget), and finds consistent lists.
    std::vector<Action*> releases;
    releases.swap(deferredReleases_);
    for (auto& element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    }
    auto gone = [this](const std::unique_ptr<Element>& element) {
        if (!element->removed && !element->actions.empty()) return false;
        if (!element->removed) index_.erase(element->target);
        return true;
    };
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), gone), elements_.end());
    for (Action* action : releases) action->release();
    releases.clear();
    if (deferredReleases_.empty()) deferredReleases_.swap(releases);  // keeps the capacity
}

}  // namespace engine
