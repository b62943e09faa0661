// ActionManager: runs the actions of every node, once per frame from the scheduler.
//
// Ownership: the manager retains each action until it finishes or is removed; it does not
// retain targets between frames (a node removes its actions when it dies), but holds each
// target while its actions step. Actions removed during
// update() are released when it ends, so an action may remove itself, other actions or
// its node from its step. Adding and removing actions (of any target) from inside an
// action's step is safe; actions added during update() take their first step in the next
// frame, whatever the target's place in the list. Targets step in the order of their first
// action; a target whose actions were all removed starts again at the end.
//
// Removed entries leave holes that are swept at the end of update(), or outside it once
// they outnumber the live ones, so that taking a whole scene down stays linear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    // Each removal stops the action (when it is still started) and releases it.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // For a dying target: drops its actions without stop(), which could touch the target.
    void forgetTarget(Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element;

    class Batch;

    Element* find(const Node* target) const;
    Element* findOrAdd(Node* target, bool paused);
    // Empties the slot, stops the action when `stop` and it is still started; the release
    // waits for the end of the outermost call (see Batch).
    void removeAt(Element* element, std::size_t index, bool stop);
    void retire(Element* element);
    // Outside update(): sweeps when the holes are worth it, then releases what was removed.
    void settle();
    void sweep();
    void releaseDeferred();

    std::vector<std::unique_ptr<Element>> elements_;  // in order of first action
    std::unordered_map<const Node*, Element*> index_;  // live elements only
    std::vector<Action*> deferredReleases_;            // removed, not yet released
    std::vector<Action*> releasing_;                   // spare buffer for releaseDeferred()
    std::uint64_t updateSerial_ = 0;                   // counts update() calls
    std::size_t holes_ = 0;                            // empty slots and retired elements
    std::size_t slots_ = 0;                            // all slots, empty or not
    int depth_ = 0;                                    // public calls in progress
    bool updating_ = false;
};

}  // namespace engine
