// Hover: bobs the target up and down once over the duration, y = p0.y + height x
// sin(2 pi t); stop puts it back at p0. Absolute placement.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class Hover : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, `height` in points.
    static Hover* create(float duration, float height);

    // No reverse (the engine's base: null). The engine's actions must clone, so a clone
    // is a fresh Hover with the same arguments.
    Hover* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Hover() = default;
    bool init(float duration, float height);

private:
    engine::Vec2 origin_;
    float height_ = 0.0f;
};

}  // namespace action
