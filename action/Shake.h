// Shake: jitters the target around p0 with random whole-point offsets, a new draw of the
// framework random per axis (x first) every frame: from -strength up to strength - 1 for
// whole strengths. Stop puts the target back at p0. Absolute placement: concurrent moves
// are overridden while it runs.
//
// A strength below 0.5 (bound 2 x strength truncated to 0) gives no shake on that axis
// rather than a draw modulo zero.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace action {

class Shake : public engine::ActionInterval {
public:
    // Autoreleased; `duration` in seconds, strengths in points.
    static Shake* create(float duration, float strengthX, float strengthY);
    static Shake* create(float duration, float strength);

    Shake* clone() const override;
    // A shake has no direction: a clone.
    Shake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Shake() = default;
    bool init(float duration, float strengthX, float strengthY);
    // One random offset: a whole number from -strength to strength - 1, or 0 when the
    // strength is below 0.5.
    static float drawOffset(float strength);
    // The target at p0 + offset (and nothing without a target).
    void placeAt(const engine::Vec2& offset);

    engine::Vec2 origin_;
    float strengthX_ = 0.0f;
    float strengthY_ = 0.0f;
};

}  // namespace action
