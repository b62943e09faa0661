// RotateTo: turns the target to an absolute angle in degrees by the shorter way round
// (never more than 180 degrees); at the end the rotation is exactly that angle.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool init(float duration, float degrees);

private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    float turn_ = 0.0f;  // signed degrees from start_, in [-180, 180]
};

}  // namespace engine
