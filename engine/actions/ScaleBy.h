// ScaleBy: multiplies the target's x and y scale by factors over the duration, relative
// to the scale at start.
#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // Divides by the same factors; null when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;

private:
    float factorX_ = 1.0f, factorY_ = 1.0f;
};

}  // namespace engine
