// ScaleToX: changes the target's x scale from its value at start to `scale`, linearly.
#pragma once

#include "engine/actions/Action.h"

namespace action {

class ScaleToX : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds.
    static ScaleToX* create(float duration, float scale);

    ScaleToX* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    ScaleToX() = default;
    bool init(float duration, float scale);

private:
    float from_ = 1.0f;
    float scale_ = 1.0f;
};

}  // namespace action
