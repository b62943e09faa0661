/*
 * Turns touches and direct calls into steps of one number and dims the part that has no step left.
 * A touch goes through partAt() and canStep() to step(), and a scheduled repeat re-enters step()
 * until the touch ends, is cancelled or leaves its part. The new number always passes through
 * setValue(), which brings it into range, refreshes the dimming and sends the event. The touch
 * handlers and the repeat share touched_, the part being held.
 */
#include "engine/ui/extension/ControlStepper.h"

#include <algorithm>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace extension {

namespace {

constexpr const char* kRepeatKey = "ControlStepper::repeat";
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.1f;
constexpr uint8_t kDimmed = 90;

}  // namespace

ControlStepper* ControlStepper::create(Sprite* minus, Sprite* plus)
{
    return finishCreate(new (std::nothrow) ControlStepper(),
                        [&](ControlStepper* s) { return s->initWithMinusSpriteAndPlusSprite(minus, plus); });
}

bool ControlStepper::initWithMinusSpriteAndPlusSprite(Sprite* minus, Sprite* plus)
{
    if (!minus || !plus || !Control::init()) return false;
    minus_ = minus;
    plus_ = plus;
    // The parts lie side by side from x = 0: with widths 40 and 60 their centres are at 20 and 70
    // and the control is 100 wide. partAt() relies on this layout.
    const Size m = minus_->getContentSize(), p = plus_->getContentSize();
    const float height = std::max(m.height, p.height);
    setContentSize(Size(m.width + p.width, height));
    minus_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    minus_->setPosition(m.width / 2.0f, height / 2.0f);
    plus_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    plus_->setPosition(m.width + p.width / 2.0f, height / 2.0f);
    addChild(minus_);
    addChild(plus_);
    LayerColor* unused = nullptr;
    // drawSign() reads each part's position, so the parts are placed first; needsLayout() uses all
    // three bars, so it comes after both calls.
    drawSign(minus_, false, minusBar_, unused);
    drawSign(plus_, true, plusBar_, plusStem_);
    needsLayout();
    return true;
}

void ControlStepper::drawSign(Sprite* part, bool plus, LayerColor*& horizontal, LayerColor*& vertical)
{
    // Bars two fifths of the part's smaller side long, a sixth of that thick, centred on it.
    const Size size = part->getContentSize();
    const float length = 0.4f * std::min(size.width, size.height);
    // The thickness never drops below 2: a 20 by 20 part gives length 8, and 8 / 6 = 1.33 is
    // raised to 2.
    const float thickness = std::max(2.0f, length / 6.0f);
    const Vec2 centre = part->getPosition();
    const Color4B ink(40, 40, 40, 255);
    horizontal = LayerColor::create(ink, length, thickness);
    // The position is the bar's lower left corner, so half of each dimension is taken off the
    // centre.
    horizontal->setPosition(centre.x - length / 2.0f, centre.y - thickness / 2.0f);
    addChild(horizontal);
    if (!plus) return;
    vertical = LayerColor::create(ink, thickness, length);
    vertical->setPosition(centre.x - thickness / 2.0f, centre.y - length / 2.0f);
    addChild(vertical);
}

bool ControlStepper::canStep(Part part) const
{
    if (!isEnabled() || part == Part::None) return false;
    if (wraps_) return true;
    return part == Part::Minus ? value_ > minimum_ : value_ < maximum_;
}

void ControlStepper::needsLayout()
{
    if (!minus_) return;
    const uint8_t minusOpacity = canStep(Part::Minus) ? 255 : kDimmed;
    const uint8_t plusOpacity = canStep(Part::Plus) ? 255 : kDimmed;
    minus_->setOpacity(minusOpacity);
    minusBar_->setOpacity(minusOpacity);
    plus_->setOpacity(plusOpacity);
    plusBar_->setOpacity(plusOpacity);
    plusStem_->setOpacity(plusOpacity);
}

void ControlStepper::setValue(double value)
{
    if (wraps_) {
        // An overshoot is not carried over: with range 0 to 100, value 98 and step 5, 103 becomes
        // 0 when wrapping and 100 when clamped.
        if (value > maximum_) value = minimum_;
        else if (value < minimum_) value = maximum_;
    } else {
        value = std::clamp(value, minimum_, maximum_);
    }
    // An unchanged value sends no event, so a call that ends on the same number stays silent.
    if (value == value_) return;
    value_ = value;
    needsLayout();
    sendActionsForControlEvents(EventType::ValueChanged);
}

void ControlStepper::setMinimumValue(double minimum)
{
    minimum_ = minimum;
    // The other limit is pulled along so that minimum_ <= maximum_ holds, which std::clamp in
    // setValue() requires.
    if (maximum_ < minimum_) maximum_ = minimum_;
    setValue(value_);
    // setValue() returns early when the value is still in range, yet the moved limit may change
    // which part can step, so the dimming is refreshed here too.
    needsLayout();
}

void ControlStepper::setMaximumValue(double maximum)
{
    maximum_ = maximum;
    if (minimum_ > maximum_) minimum_ = maximum_;
    setValue(value_);
    needsLayout();
}

void ControlStepper::setStepValue(double step)
{
    if (step > 0.0) step_ = step;
}

void ControlStepper::setWraps(bool wraps)
{
    wraps_ = wraps;
    needsLayout();
}

ControlStepper::Part ControlStepper::partAt(Touch* touch) const
{
    if (!isTouchInside(touch)) return Part::None;
    // A touch exactly on the border between the parts counts as plus.
    return getTouchLocation(touch).x < minus_->getContentSize().width ? Part::Minus : Part::Plus;
}

void ControlStepper::step(Part part)
{
    if (!canStep(part)) return;
    setValue(part == Part::Minus ? value_ - step_ : value_ + step_);
}

void ControlStepper::startRepeat()
{
    if (!autorepeat_) return;
    // The callback reads touched_ on each tick rather than capturing the part. At a limit the
    // ticks go on, but step() does nothing.
    schedule([this](float) { step(touched_); }, kRepeatInterval, Scheduler::REPEAT_FOREVER, kRepeatDelay,
             kRepeatKey);
}

void ControlStepper::stopRepeat()
{
    unschedule(kRepeatKey);
}

bool ControlStepper::onTouchBegan(Touch* touch, Event* event)
{
    if (!acceptsTouch(touch)) return false;
    const Part part = partAt(touch);
    if (!canStep(part)) return false;
    touched_ = part;
    // A ValueChanged handler run by step() may drop the last other reference to this control; this
    // one keeps it alive through startRepeat().
    retain();
    Control::onTouchBegan(touch, event);
    step(part);
    startRepeat();
    release();
    return true;
}

void ControlStepper::onTouchMoved(Touch* touch, Event* event)
{
    // Leaving the part stops the repeat; coming back does not restart it.
    if (partAt(touch) != touched_) {
        stopRepeat();
        touched_ = Part::None;
    }
    Control::onTouchMoved(touch, event);
}

void ControlStepper::onTouchEnded(Touch* touch, Event* event)
{
    stopRepeat();
    touched_ = Part::None;
    Control::onTouchEnded(touch, event);
}

void ControlStepper::onTouchCancelled(Touch* touch, Event* event)
{
    stopRepeat();
    touched_ = Part::None;
    Control::onTouchCancelled(touch, event);
}

}  // namespace extension
}  // namespace engine
