// Vibrate: a damped back-and-forth along one direction (`angle` in degrees, counter-
// clockwise from +x), `frequency` swings per second, with an envelope falling from 1 at
// the start to 0 at the end, so the target comes to rest where the vibration started.
// Stacks with other moves (see StackedPosition).
#pragma once

#include "action/StackedPosition.h"
#include "engine/actions/Action.h"

namespace action {

class Vibrate : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `amplitude` in points, `frequency` in hertz.
    static Vibrate* create(float duration, float angle, float amplitude, float frequency);

    Vibrate* clone() const override;
    // The same vibration starting the other way (angle + 180).
    Vibrate* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    Vibrate() = default;
    bool init(float duration, float angle, float amplitude, float frequency);

private:
    StackedPosition position_;
    float angle_ = 0.0f;
    float amplitude_ = 0.0f;
    float frequency_ = 0.0f;
};

}  // namespace action
