// Show: an instant action that makes the target visible; its reverse hides it.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

}  // namespace engine
