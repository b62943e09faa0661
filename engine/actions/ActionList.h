// ActionList: an ordered list of finite-time actions that holds one reference on each
// entry (an action may appear more than once; each appearance holds its own reference).
// Sequence and Spawn keep their parts in one.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class ActionList {
public:
    ActionList() = default;
    ~ActionList();
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    // Retains and appends; a null action is ignored.
    void add(FiniteTimeAction* action);
    void clear();

    std::size_t size() const { return actions_.size(); }
    bool empty() const { return actions_.empty(); }
    FiniteTimeAction* operator[](std::size_t i) const { return actions_[i]; }
    const std::vector<FiniteTimeAction*>& items() const { return actions_; }
    bool contains(const FiniteTimeAction* action) const;

    // Fresh copies of every entry, or false (and a cleared out) when an entry has none.
    bool cloneInto(std::vector<FiniteTimeAction*>& out) const;

private:
    std::vector<FiniteTimeAction*> actions_;
};

}  // namespace engine
