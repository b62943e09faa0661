// ChangeZOrder: an instant action that sets the target's local z-order.
#pragma once

#include "engine/actions/Action.h"

namespace action {

class ChangeZOrder : public engine::ActionInstant {
public:
    // Autoreleased.
    static ChangeZOrder* create(int z);

    ChangeZOrder* clone() const override;
    // The same z-order: setting it has no direction.
    ChangeZOrder* reverse() const override;
    void update(float t) override;

protected:
    ChangeZOrder() = default;
    bool init(int z);

private:
    int z_ = 0;
};

}  // namespace action
