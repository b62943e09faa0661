// PartList: the list a sequence or parallel value owns: engine actions in the order they
// were added, each retained by the list (an action added twice is held twice) and all
// released when the list goes. Moves, never copies.
#pragma once

#include <memory>
#include <vector>

#include "action/fluxion/Component.h"

namespace action::fluxion {

class PartList {
public:
    PartList();
    ~PartList();
    PartList(PartList&&) noexcept;
    PartList& operator=(PartList&&) noexcept;

    void add(const Component& part);
    // The actions so far; empty for a list that was moved from.
    const std::vector<engine::FiniteTimeAction*>& items() const;

private:
    std::unique_ptr<engine::ActionList> list_;
};

}  // namespace action::fluxion
