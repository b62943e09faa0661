// ControlSwitch: an on/off switch drawn from four sprites: the mask gives its size (it is
// not drawn), the on and off sprites fill the track in their state, and the thumb sits at
// the right end when on and at the left end when off; optional labels name the state on
// the free side. A tap flips it; dragging the thumb and letting go sets it by the half
// the thumb ends in. Every change, by touch or by setOn, sends ValueChanged.
#pragma once

#include "engine/ui/extension/Control.h"

namespace engine {

class Label;
class Sprite;

namespace extension {

class ControlSwitch : public Control {
public:
    // Null when any sprite is null.
    static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb);
    static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                 Label* offLabel);
    ControlSwitch() = default;
    // The sprites and labels become children. False when a sprite is null.
    bool initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel = nullptr,
                            Label* offLabel = nullptr);

    // Animated: the thumb slides over a fifth of a second.
    void setOn(bool on, bool animated = false);
    bool isOn() const { return on_; }
    Sprite* getThumbSprite() const { return thumb_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void needsLayout() override;

private:
    float thumbXFor(bool on) const;
    void placeThumb(float x, bool animated);

    Sprite* mask_ = nullptr;  // children
    Sprite* onSprite_ = nullptr;
    Sprite* offSprite_ = nullptr;
    Sprite* thumb_ = nullptr;
    Label* onLabel_ = nullptr;
    Label* offLabel_ = nullptr;
    bool on_ = true;
    float thumbX_ = 0.0f;  // centre of the thumb, node space
    float touchStartX_ = 0.0f;
    float thumbStartX_ = 0.0f;
    bool dragged_ = false;
};

}  // namespace extension
}  // namespace engine
