/*
 * Keeps the on/off state, the thumb's position and the visible sprites in step. Changes of
 * position go through placeThumb(), which ends in needsLayout() to choose what shows. A touch
 * records its start, turns into a drag once it has moved far enough, and on release becomes a call
 * to setOn(), which settles the thumb and reports a change. thumbX_ is the shared position: it
 * decides both the side shown during a drag and the state after it.
 */
#include "engine/ui/extension/ControlSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/MoveTo.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace engine {
namespace extension {

namespace {

constexpr int kSlideTag = 0x5317c;
constexpr float kSlideSeconds = 0.2f;
// A finger that moves less than this (points) taps rather than drags.
constexpr float kDragDistance = 5.0f;

void fill(Sprite* sprite, const Size& size)
{
    const Size& own = sprite->getContentSize();
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    // A sprite with a zero side keeps its scale, which avoids a division by zero; a 50 by 20
    // sprite on a 100 by 40 track is scaled by 2 both ways.
    if (own.width > 0.0f && own.height > 0.0f) sprite->setScale(size.width / own.width, size.height / own.height);
}

}  // namespace

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb)
{
    return create(mask, on, off, thumb, nullptr, nullptr);
}

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                     Label* offLabel)
{
    return finishCreate(new (std::nothrow) ControlSwitch(), [&](ControlSwitch* s) {
        return s->initWithMaskSprite(mask, on, off, thumb, onLabel, offLabel);
    });
}

bool ControlSwitch::initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                       Label* offLabel)
{
    if (!mask || !on || !off || !thumb || !Control::init()) return false;
    mask_ = mask;
    onSprite_ = on;
    offSprite_ = off;
    thumb_ = thumb;
    onLabel_ = onLabel;
    offLabel_ = offLabel;
    setContentSize(mask->getContentSize());
    mask_->setVisible(false);  // only its size counts
    addChild(mask_);
    // Siblings are drawn in the order they are added, so the thumb goes last to lie above the
    // track and labels.
    addChild(offSprite_);
    addChild(onSprite_);
    if (onLabel_) addChild(onLabel_);
    if (offLabel_) addChild(offLabel_);
    addChild(thumb_);
    const Size& size = getContentSize();
    fill(onSprite_, size);
    fill(offSprite_, size);
    if (onLabel_) onLabel_->setPosition(size.width * 0.25f, size.height / 2.0f);
    if (offLabel_) offLabel_->setPosition(size.width * 0.75f, size.height / 2.0f);
    thumb_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    placeThumb(thumbXFor(on_), false);
    return true;
}

float ControlSwitch::thumbXFor(bool on) const
{
    // The thumb's edge, not its centre, meets the end of the track: with a track of 100 and a
    // thumb of 40, off is 20 and on is 80.
    const float half = thumb_->getContentSize().width * thumb_->getScaleX() / 2.0f;
    return on ? getContentSize().width - half : half;
}

void ControlSwitch::placeThumb(float x, bool animated)
{
    // The target is stored at once, even when the sprite still has to slide there, so a touch
    // during the slide starts from the end position.
    thumbX_ = x;
    const Vec2 target(x, getContentSize().height / 2.0f);
    // A slide still running would go on moving the thumb away from the new place.
    thumb_->stopActionByTag(kSlideTag);
    if (animated) {
        Action* slide = MoveTo::create(kSlideSeconds, target);
        slide->setTag(kSlideTag);
        thumb_->runAction(slide);
    } else {
        thumb_->setPosition(target);
    }
    needsLayout();
}

void ControlSwitch::needsLayout()
{
    if (!thumb_) return;
    // While dragging, the side the thumb is on shows.
    const bool showOn = dragged_ ? thumbX_ >= getContentSize().width / 2.0f : on_;
    onSprite_->setVisible(showOn);
    offSprite_->setVisible(!showOn);
    if (onLabel_) onLabel_->setVisible(showOn);
    if (offLabel_) offLabel_->setVisible(!showOn);
    thumb_->setColor(isEnabled() ? Color3B::WHITE : Color3B(128, 128, 128));
}

void ControlSwitch::setOn(bool on, bool animated)
{
    const bool changed = on != on_;
    on_ = on;
    // The thumb is placed even when the state stays the same, so one dragged and released in its
    // old half returns to its end; only the event depends on a change.
    placeThumb(thumbXFor(on), animated);
    if (changed) sendActionsForControlEvents(EventType::ValueChanged);
}

bool ControlSwitch::onTouchBegan(Touch* touch, Event* event)
{
    if (!Control::onTouchBegan(touch, event)) return false;
    touchStartX_ = getTouchLocation(touch).x;
    thumbStartX_ = thumbX_;
    dragged_ = false;
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch, Event* event)
{
    const float dx = getTouchLocation(touch).x - touchStartX_;
    // Once set, the flag stays for the whole touch, so bringing the finger back to its start does
    // not make it a tap again.
    if (std::fabs(dx) >= kDragDistance) dragged_ = true;
    if (dragged_) placeThumb(std::clamp(thumbStartX_ + dx, thumbXFor(false), thumbXFor(true)), false);
    Control::onTouchMoved(touch, event);
}

void ControlSwitch::onTouchEnded(Touch* touch, Event* event)
{
    const bool wasDragged = dragged_;
    // Cleared before setOn(), since the layout it triggers must follow on_ and no longer the
    // dragged position.
    dragged_ = false;
    // Handlers of ValueChanged may release the switch, which is still needed for
    // Control::onTouchEnded().
    retain();
    // On a track 100 wide, a thumb dragged from 20 to 65 is past 50 and gives on; at 45 it gives
    // off.
    setOn(wasDragged ? thumbX_ >= getContentSize().width / 2.0f : !on_, true);
    Control::onTouchEnded(touch, event);
    release();
}

void ControlSwitch::onTouchCancelled(Touch* touch, Event* event)
{
    dragged_ = false;
    // The state was not touched during the drag, so the thumb slides back to it and no
    // ValueChanged is sent from here.
    placeThumb(thumbXFor(on_), true);
    Control::onTouchCancelled(touch, event);
}

}  // namespace extension
}  // namespace engine
