// ShakeFadeOut: a Shake whose offsets shrink linearly to nothing over the duration
// (each draw times 1 - t), so the jitter dies out at the end.
#pragma once

#include "action/Shake.h"

namespace action {

class ShakeFadeOut : public Shake {
public:
    // Autoreleased; `duration` in seconds, strengths in points.
    static ShakeFadeOut* create(float duration, float strengthX, float strengthY);
    static ShakeFadeOut* create(float duration, float strength);

    ShakeFadeOut* clone() const override;
    ShakeFadeOut* reverse() const override;
    void update(float t) override;

protected:
    ShakeFadeOut() = default;
};

}  // namespace action
