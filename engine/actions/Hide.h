// Hide: an instant action that makes the target invisible; its reverse shows it.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

}  // namespace engine
