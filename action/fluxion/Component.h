// Component: one part handed to a composite (sequence, parallel): either a builder value or an
// engine action pointer such as the reverse of an action. It only refers to its source,
// so it lives no longer than the expression it is written in.
#pragma once

#include "action/fluxion/ActionBase.h"

namespace engine {
class ActionList;
}

namespace action::fluxion {

class Component {
public:
    Component(const ActionBase& value) : value_(&value) {}
    Component(engine::FiniteTimeAction* action) : action_(action) {}

    // Appends the part's engine action to `list` (retained); null is skipped.
    void addTo(engine::ActionList& list) const;

private:
    const ActionBase* value_ = nullptr;
    engine::FiniteTimeAction* action_ = nullptr;
};

}  // namespace action::fluxion
