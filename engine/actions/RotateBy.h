// RotateBy: turns the target by an angle in degrees (positive is clockwise) over the
// duration, relative to its rotation at start.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    bool init(float duration, float degrees);

private:
    float degrees_ = 0.0f;
    float start_ = 0.0f;
};

}  // namespace engine
