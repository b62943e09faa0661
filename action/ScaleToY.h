// ScaleToY: changes the target's y scale from its value at start to `scale`, linearly.
#pragma once

#include "engine/actions/Action.h"

namespace action {

class ScaleToY : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds.
    static ScaleToY* create(float duration, float scale);

    ScaleToY* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    ScaleToY() = default;
    bool init(float duration, float scale);

private:
    float from_ = 1.0f;
    float scale_ = 1.0f;
};

}  // namespace action
