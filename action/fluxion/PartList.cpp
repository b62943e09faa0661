/*
 * Owns the action list through a pointer that a move empties, so both accessors handle a missing
 * list.
 */
#include "action/fluxion/PartList.h"

#include "engine/actions/ActionList.h"

namespace action::fluxion {

PartList::PartList() : list_(std::make_unique<engine::ActionList>()) {}
// Defaulted here because destroying the list needs the complete `ActionList` type, which the
// header only declares.
PartList::~PartList() = default;
PartList::PartList(PartList&&) noexcept = default;
PartList& PartList::operator=(PartList&&) noexcept = default;

void PartList::add(const Component& part)
{
    // A moved-from value can be filled again; it starts over with an empty list.
    if (!list_) list_ = std::make_unique<engine::ActionList>();
    part.addTo(*list_);
}

const std::vector<engine::FiniteTimeAction*>& PartList::items() const
{
    static const std::vector<engine::FiniteTimeAction*> none;
    return list_ ? list_->items() : none;
}

}  // namespace action::fluxion
