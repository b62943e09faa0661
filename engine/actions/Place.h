// Place: an instant action that puts the target at an absolute position.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    // Placing again at the same point: reversed sequences keep their placements.
    Place* reverse() const override;
    void update(float t) override;

protected:
    Place() = default;

private:
    Vec2 position_;
};

}  // namespace engine
