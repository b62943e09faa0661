/*
 * Runs an inner action on bent time. Starting and stopping are passed on to the inner action, but
 * each frame only the ease's own clock advances, and update() hands the curve's value straight to
 * the inner update(). The inner action's elapsed time is therefore not moved by the ease. The
 * concrete classes at the end pair each curve with the one used for its reverse.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/ScopedRetain.h"
#include "engine/actions/TweenFunction.h"
#include "engine/base/Log.h"

namespace engine {

ActionEase::~ActionEase()
{
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    assignRetained(inner_, action);
    // Copied once: a later setDuration() on the inner action does not change how long the ease
    // runs.
    initWithDuration(action->getDuration());
    return true;
}

ActionInterval* ActionEase::reversedInner() const
{
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    if (!back) log("ActionEase: the inner action has no reverse");
    return back;
}

ActionInterval* ActionEase::clonedInner() const
{
    auto* copy = static_cast<ActionInterval*>(inner_->clone());
    if (!copy) log("ActionEase: the inner action cannot be cloned");
    return copy;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Keeps this ease alive in case starting the inner action runs code that releases it.
    ScopedRetain keepAlive(this);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    // The inner action stops first, while this ease still has its target.
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The ends bypass the curve, so rounding in it cannot keep the inner action from reaching
    // exactly 0 or 1. In between, the result is not clamped and leaves 0..1 whenever the curve
    // does.
    inner_->update(t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    period_ = period;
    return ActionEase::initWithAction(action);
}

namespace {

// Reverse of an ease: the reversed inner action under curve E (null when there is none).
template <class E, class... Args>
ActionEase* easeOf(ActionInterval* inner, Args... args)
{
    // Null is passed on here because create() would log a second message for it.
    return inner ? E::create(inner, args...) : nullptr;
}

}  // namespace

float EaseIn::ease(float t) const { return tween::powerIn(t, rate_); }
// The rate is carried over as it is: an EaseIn of rate 3 reverses to an EaseOut of rate 3 around
// the reversed inner action.
ActionEase* EaseIn::reverse() const { return easeOf<EaseOut>(reversedInner(), rate_); }

float EaseOut::ease(float t) const { return tween::powerOut(t, rate_); }
ActionEase* EaseOut::reverse() const { return easeOf<EaseIn>(reversedInner(), rate_); }

float EaseInOut::ease(float t) const { return tween::powerInOut(t, rate_); }
// An in-out curve serves as its own mirror, so the class stays the same.
ActionEase* EaseInOut::reverse() const { return easeOf<EaseInOut>(reversedInner(), rate_); }

float EaseSineIn::ease(float t) const { return tween::sineIn(t); }
ActionEase* EaseSineIn::reverse() const { return easeOf<EaseSineOut>(reversedInner()); }

float EaseSineOut::ease(float t) const { return tween::sineOut(t); }
ActionEase* EaseSineOut::reverse() const { return easeOf<EaseSineIn>(reversedInner()); }

float EaseSineInOut::ease(float t) const { return tween::sineInOut(t); }
ActionEase* EaseSineInOut::reverse() const { return easeOf<EaseSineInOut>(reversedInner()); }

float EaseBounceIn::ease(float t) const { return tween::bounceIn(t); }
ActionEase* EaseBounceIn::reverse() const { return easeOf<EaseBounceOut>(reversedInner()); }

float EaseBounceOut::ease(float t) const { return tween::bounceOut(t); }
ActionEase* EaseBounceOut::reverse() const { return easeOf<EaseBounceIn>(reversedInner()); }

float EaseBounceInOut::ease(float t) const { return tween::bounceInOut(t); }
ActionEase* EaseBounceInOut::reverse() const { return easeOf<EaseBounceInOut>(reversedInner()); }

float EaseBackIn::ease(float t) const { return tween::backIn(t); }
ActionEase* EaseBackIn::reverse() const { return easeOf<EaseBackOut>(reversedInner()); }

float EaseBackOut::ease(float t) const { return tween::backOut(t); }
ActionEase* EaseBackOut::reverse() const { return easeOf<EaseBackIn>(reversedInner()); }

float EaseBackInOut::ease(float t) const { return tween::backInOut(t); }
ActionEase* EaseBackInOut::reverse() const { return easeOf<EaseBackInOut>(reversedInner()); }

float EaseElasticIn::ease(float t) const { return tween::elasticIn(t, period_); }
// The period goes along; without it create() would fall back to 0.3.
ActionEase* EaseElasticIn::reverse() const { return easeOf<EaseElasticOut>(reversedInner(), period_); }

float EaseElasticOut::ease(float t) const { return tween::elasticOut(t, period_); }
ActionEase* EaseElasticOut::reverse() const { return easeOf<EaseElasticIn>(reversedInner(), period_); }

float EaseElasticInOut::ease(float t) const { return tween::elasticInOut(t, period_); }
ActionEase* EaseElasticInOut::reverse() const { return easeOf<EaseElasticInOut>(reversedInner(), period_); }

}  // namespace engine
