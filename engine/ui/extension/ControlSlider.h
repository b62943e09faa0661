// ControlSlider: a value between a minimum and a maximum (0 and 1 by default) shown on a
// track: the background sprite gives the size, the progress sprite covers the track from
// the left up to the value, and the thumb sits at the value. A touch on the track jumps
// the value to the finger and dragging follows it; every change, by touch or setValue,
// sends ValueChanged. Values are kept within the allowed range, which is the whole range
// unless narrowed.
#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/ui/extension/Control.h"

namespace engine {

class Sprite;

namespace extension {

class ControlSlider : public Control {
public:
    // Null when any sprite (or image) is missing.
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    static ControlSlider* create(const std::string& backgroundFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    ControlSlider() = default;
    // The sprites become children. False when one is null.
    bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);

    void setValue(float value);
    float getValue() const { return value_; }
    // Also resets the allowed bound; the value is kept inside.
    void setMinimumValue(float minimum);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float maximum);
    float getMaximumValue() const { return maximum_; }
    void setMinimumAllowedValue(float value);
    float getMinimumAllowedValue() const { return minimumAllowed_; }
    void setMaximumAllowedValue(float value);
    float getMaximumAllowedValue() const { return maximumAllowed_; }

    Sprite* getThumbSprite() const { return thumb_; }
    Sprite* getProgressSprite() const { return progress_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    void needsLayout() override;

private:
    float valueForTouch(Touch* touch) const;
    bool isTouchOnTrack(Touch* touch) const;

    Sprite* background_ = nullptr;  // children
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Rect progressRect_;  // the progress sprite's whole rect
    float value_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    float minimumAllowed_ = 0.0f;
    float maximumAllowed_ = 1.0f;
};

}  // namespace extension
}  // namespace engine
