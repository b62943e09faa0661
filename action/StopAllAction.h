// StopAllAction: a zero-length action that stops every action of its target, itself and
// any sequence it is part of included. Put it last in a sequence to end a node's
// animations from within.
#pragma once

#include "engine/actions/Action.h"

namespace action {

class StopAllAction : public engine::ActionInterval {
public:
    // Autoreleased.
    static StopAllAction* create();

    StopAllAction* clone() const override;
    void update(float t) override;

protected:
    StopAllAction() = default;
    bool init();
};

}  // namespace action
