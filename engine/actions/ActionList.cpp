/*
 * Keeps actions in order with one reference per entry, taken in add() and given back in clear(),
 * which the destructor also calls.
 */
#include "engine/actions/ActionList.h"

#include <algorithm>

namespace engine {

ActionList::~ActionList() { clear(); }

void ActionList::add(FiniteTimeAction* action)
{
    if (!action) return;
    action->retain();
    actions_.push_back(action);
}

void ActionList::clear()
{
    // The list is emptied before the releases, so code they trigger finds no entry already
    // released.
    std::vector<FiniteTimeAction*> old;
    old.swap(actions_);
    for (FiniteTimeAction* action : old) action->release();
}

bool ActionList::contains(const FiniteTimeAction* action) const
{
    return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
}

bool ActionList::cloneInto(std::vector<FiniteTimeAction*>& out) const
{
    out.clear();
    out.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) {
        auto* copy = static_cast<FiniteTimeAction*>(action->clone());
        if (!copy) {
            out.clear();
            return false;
        }
        // Not retained: the caller gets no reference of its own.
        out.push_back(copy);
    }
    return true;
}

}  // namespace engine
