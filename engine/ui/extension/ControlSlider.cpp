/*
 * Maps a value to a thumb position and a cut progress picture, and a touch's x back to a value.
 * Changes of value go through setValue, which holds it inside the allowed bounds, lays the parts
 * out and sends ValueChanged only if it really changed. The full range (minimum to maximum) sets
 * the scale of the track, while the allowed bounds only limit where the value may stop.
 */
#include "engine/ui/extension/ControlSlider.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace extension {

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb)
{
    return finishCreate(new (std::nothrow) ControlSlider(),
                        [&](ControlSlider* s) { return s->initWithSprites(background, progress, thumb); });
}

ControlSlider* ControlSlider::create(const std::string& backgroundFile, const std::string& progressFile,
                                     const std::string& thumbFile)
{
    // Sprite::create logs a missing image and gives null, which fails the init.
    return create(Sprite::create(backgroundFile), Sprite::create(progressFile), Sprite::create(thumbFile));
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb)
{
    if (!background || !progress || !thumb || !Control::init()) return false;
    background_ = background;
    progress_ = progress;
    thumb_ = thumb;
    // The uncut rectangle is kept because needsLayout shortens the shown one; cutting from the
    // current one would shrink it further with each layout.
    progressRect_ = progress_->getTextureRect();
    const Size size = background_->getContentSize();
    setContentSize(size);
    background_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    background_->setPosition(size.width / 2.0f, size.height / 2.0f);
    // Anchored at its left edge, so the picture grows to the right from the start of the track.
    progress_->setAnchorPoint(Vec2(0.0f, 0.5f));
    progress_->setPosition(0.0f, size.height / 2.0f);
    thumb_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(background_);
    addChild(progress_);
    addChild(thumb_);
    needsLayout();
    return true;
}

void ControlSlider::needsLayout()
{
    if (!thumb_) return;
    const float range = maximum_ - minimum_;
    // With a range of 0 to 10, a value of 4 and a width of 200 the share is 0.4 and the thumb sits
    // at x = 80. An empty range gives 0 instead of a division by zero.
    const float share = range > 0.0f ? std::clamp((value_ - minimum_) / range, 0.0f, 1.0f) : 0.0f;
    const Size& size = getContentSize();
    thumb_->setPosition(size.width * share, size.height / 2.0f);
    thumb_->setColor(isEnabled() ? Color3B::WHITE : Color3B(128, 128, 128));
    // The progress picture is cut, not squeezed (a frame stored turned is scaled instead).
    if (progress_->isTextureRectRotated()) {
        progress_->setScaleX(share);
    } else {
        Rect shown = progressRect_;
        shown.size.width *= share;
        progress_->setTextureRect(shown);
    }
}

void ControlSlider::setValue(float value)
{
    // std::clamp needs its low bound not above the high one, yet the allowed bounds can cross:
    // with a minimum allowed of 6 and a maximum allowed of 4 the value becomes 6.
    value = std::clamp(value, minimumAllowed_, std::max(minimumAllowed_, maximumAllowed_));
    if (value == value_) return;
    value_ = value;
    needsLayout();
    sendActionsForControlEvents(EventType::ValueChanged);
}

void ControlSlider::setMinimumValue(float minimum)
{
    minimum_ = minimumAllowed_ = minimum;
    // Keeps minimum_ <= maximum_, which the clamps on the allowed bounds rely on. Raising the
    // minimum of a 0 to 10 slider to 12 makes both ends 12.
    if (maximum_ < minimum_) maximum_ = maximumAllowed_ = minimum_;
    setValue(value_);
    needsLayout();
}

void ControlSlider::setMaximumValue(float maximum)
{
    maximum_ = maximumAllowed_ = maximum;
    if (minimum_ > maximum_) minimum_ = minimumAllowed_ = maximum_;
    setValue(value_);
    // setValue returns early when the value still fits, but the share has changed: 5 of 10 is half
    // the track, 5 of 20 only a quarter.
    needsLayout();
}

void ControlSlider::setMinimumAllowedValue(float value)
{
    // Limited to the full range. No layout of its own is needed, since the thumb's place does not
    // depend on the allowed bounds.
    minimumAllowed_ = std::clamp(value, minimum_, maximum_);
    setValue(value_);
}

void ControlSlider::setMaximumAllowedValue(float value)
{
    maximumAllowed_ = std::clamp(value, minimum_, maximum_);
    setValue(value_);
}

float ControlSlider::valueForTouch(Touch* touch) const
{
    const float width = getContentSize().width;
    // On a track 200 wide with a range of 0 to 10, x = 50 gives 2.5, and a finger beyond either
    // end gives that end's value. The allowed bounds are left to setValue.
    const float share = width > 0.0f ? std::clamp(getTouchLocation(touch).x / width, 0.0f, 1.0f) : 0.0f;
    return minimum_ + share * (maximum_ - minimum_);
}

bool ControlSlider::isTouchOnTrack(Touch* touch) const
{
    // The track and the thumb hanging over its ends and edges.
    const Size& size = getContentSize();
    const Size thumb = thumb_->getContentSize();
    const float height = std::max(size.height, thumb.height);
    // A 200x10 track with a 30x40 thumb gives x from -15 to 215 and y from -15 to 25, so the thumb
    // can be grabbed at both ends.
    const Rect area(-thumb.width / 2.0f, (size.height - height) / 2.0f, size.width + thumb.width, height);
    return area.containsPoint(getTouchLocation(touch));
}

bool ControlSlider::onTouchBegan(Touch* touch, Event*)
{
    if (!isEnabled() || !hasVisibleParents() || !isTouchOnTrack(touch)) return false;
    setHighlighted(true);
    // Either call below may run an action that drops the slider. TouchDown goes first, so
    // listeners hear the press before the value jumps to the finger.
    retain();
    sendActionsForControlEvents(EventType::TouchDown);
    setValue(valueForTouch(touch));
    release();
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event* event)
{
    setValue(valueForTouch(touch));
    Control::onTouchMoved(touch, event);
}

void ControlSlider::onTouchEnded(Touch* touch, Event* event)
{
    retain();
    // Set before the base class reports the lift, so an action on TouchUpInside or TouchUpOutside
    // reads the final value.
    setValue(valueForTouch(touch));
    Control::onTouchEnded(touch, event);
    release();
}

}  // namespace extension
}  // namespace engine
