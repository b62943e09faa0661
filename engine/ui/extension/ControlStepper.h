// ControlStepper: a number stepped down or up by a minus part (left) and a plus part
// (right), each a sprite with its sign drawn over it as plain bars. A touch on a part
// steps once; held, it steps again after half a second and then ten times a second. The
// value stays between the minimum and maximum (0 and 100 by default, step 1), or with
// wrapping jumps to the other end. A part that cannot step (at its limit, no wrapping) is
// dimmed and ignores touches. Every change, by touch or setValue, sends ValueChanged.
#pragma once

#include "engine/ui/extension/Control.h"

namespace engine {

class LayerColor;
class Sprite;

namespace extension {

class ControlStepper : public Control {
public:
    enum class Part { Minus, Plus, None };

    // Null when a sprite is null.
    static ControlStepper* create(Sprite* minus, Sprite* plus);
    ControlStepper() = default;
    // The sprites become children. False when one is null.
    bool initWithMinusSpriteAndPlusSprite(Sprite* minus, Sprite* plus);

    void setValue(double value);
    double getValue() const { return value_; }
    void setMinimumValue(double minimum);
    double getMinimumValue() const { return minimum_; }
    void setMaximumValue(double maximum);
    double getMaximumValue() const { return maximum_; }
    // Positive; others are refused.
    void setStepValue(double step);
    double getStepValue() const { return step_; }
    void setWraps(bool wraps);
    bool isWraps() const { return wraps_; }
    // Repeating while held; on by default.
    void setAutorepeat(bool autorepeat) { autorepeat_ = autorepeat; }
    bool isAutorepeat() const { return autorepeat_; }

    Sprite* getMinusSprite() const { return minus_; }
    Sprite* getPlusSprite() const { return plus_; }
    // Whether that part can step now.
    bool canStep(Part part) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void needsLayout() override;

private:
    Part partAt(Touch* touch) const;
    void step(Part part);
    void startRepeat();
    void stopRepeat();
    void drawSign(Sprite* part, bool plus, LayerColor*& horizontal, LayerColor*& vertical);

    Sprite* minus_ = nullptr;  // children
    Sprite* plus_ = nullptr;
    LayerColor* minusBar_ = nullptr;
    LayerColor* plusBar_ = nullptr;
    LayerColor* plusStem_ = nullptr;
    double value_ = 0.0;
    double minimum_ = 0.0;
    double maximum_ = 100.0;
    double step_ = 1.0;
    bool wraps_ = false;
    bool autorepeat_ = true;
    Part touched_ = Part::None;
};

}  // namespace extension
}  // namespace engine
