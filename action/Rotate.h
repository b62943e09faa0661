// Rotate: turns the target at a constant speed, in degrees per second (clockwise for
// positive speeds), for a total of speed x duration. It adds to any other rotation running
// at the same time: foreign turns since its last step are taken into its start angle.
#pragma once

#include "engine/actions/Action.h"

namespace action {

class Rotate : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `speed` in degrees per second.
    static Rotate* create(float duration, float speed);

    Rotate* clone() const override;
    // The same duration at the opposite speed.
    Rotate* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    Rotate() = default;
    bool init(float duration, float speed);

private:
    float startAngle_ = 0.0f;
    float previousAngle_ = 0.0f;
    float speed_ = 0.0f;
};

}  // namespace action
