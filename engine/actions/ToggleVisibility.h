// ToggleVisibility: an instant action that flips the target's visibility; it is its own reverse.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

}  // namespace engine
