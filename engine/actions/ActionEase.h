// ActionEase: an interval action that runs an inner interval action with its normalised
// time bent by an easing curve (see TweenFunction.h). The duration is the inner one; the
// inner action sees exactly 0 and 1 at the ends, whatever the curve does in between.
// Reversing an eased action reverses the inner one and mirrors the curve (in <-> out).
//
// Index: ActionEase (base), EaseRateAction (power curves), EaseIn / EaseOut / EaseInOut,
// EaseSine*, EaseBounce*, EaseBack*, EaseElastic*.
#pragma once

#include <new>

#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ~ActionEase() override;

protected:
    ActionEase() = default;
    // False (with a log line) when `action` is null.
    bool initWithAction(ActionInterval* action);
    // The curve: maps normalised time to the inner action's normalised time.
    virtual float ease(float t) const = 0;
    // The inner action reversed, or null (logged) when it has none.
    ActionInterval* reversedInner() const;
    ActionInterval* clonedInner() const;

    ActionInterval* inner_ = nullptr;  // retained
};

// Generic create() for eases without parameters; Derived supplies ease() and reverse().
template <class Derived>
class SimpleEase : public ActionEase {
public:
    static Derived* create(ActionInterval* action)
    {
        auto* ease = new (std::nothrow) Derived();
        return finishCreate(ease, [&](Derived* e) { return e->initWithAction(action); });
    }
    ActionEase* clone() const override
    {
        ActionInterval* copy = clonedInner();
        return copy ? create(copy) : nullptr;
    }
};

class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    bool initWithAction(ActionInterval* action, float rate);
    float rate_ = 2.0f;
};

// Power curves with a rate (exponent): 2 is quadratic, 3 cubic.
template <class Derived>
class SimpleRateEase : public EaseRateAction {
public:
    static Derived* create(ActionInterval* action, float rate)
    {
        auto* ease = new (std::nothrow) Derived();
        return finishCreate(ease, [&](Derived* e) { return e->initWithAction(action, rate); });
    }
    ActionEase* clone() const override
    {
        ActionInterval* copy = clonedInner();
        return copy ? create(copy, rate_) : nullptr;
    }
};

class EaseIn : public SimpleRateEase<EaseIn> {
public:
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseOut : public SimpleRateEase<EaseOut> {
public:
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseInOut : public SimpleRateEase<EaseInOut> {
public:
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

#define ENGINE_DECLARE_SIMPLE_EASE(Name)                        \
    class Name : public SimpleEase<Name> {                      \
    public:                                                     \
        ActionEase* reverse() const override;                   \
                                                                \
    protected:                                                  \
        float ease(float t) const override;                     \
    }

ENGINE_DECLARE_SIMPLE_EASE(EaseSineIn);
ENGINE_DECLARE_SIMPLE_EASE(EaseSineOut);
ENGINE_DECLARE_SIMPLE_EASE(EaseSineInOut);
ENGINE_DECLARE_SIMPLE_EASE(EaseBounceIn);
ENGINE_DECLARE_SIMPLE_EASE(EaseBounceOut);
ENGINE_DECLARE_SIMPLE_EASE(EaseBounceInOut);
ENGINE_DECLARE_SIMPLE_EASE(EaseBackIn);
ENGINE_DECLARE_SIMPLE_EASE(EaseBackOut);
ENGINE_DECLARE_SIMPLE_EASE(EaseBackInOut);

#undef ENGINE_DECLARE_SIMPLE_EASE

// Elastic curves with a period in normalised time (0.3 by default).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }

protected:
    bool initWithAction(ActionInterval* action, float period);
    float period_ = 0.3f;
};

template <class Derived>
class SimpleElasticEase : public EaseElastic {
public:
    static Derived* create(ActionInterval* action, float period = 0.3f)
    {
        auto* ease = new (std::nothrow) Derived();
        return finishCreate(ease, [&](Derived* e) { return e->initWithAction(action, period); });
    }
    ActionEase* clone() const override
    {
        ActionInterval* copy = clonedInner();
        return copy ? create(copy, period_) : nullptr;
    }
};

class EaseElasticIn : public SimpleElasticEase<EaseElasticIn> {
public:
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseElasticOut : public SimpleElasticEase<EaseElasticOut> {
public:
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

class EaseElasticInOut : public SimpleElasticEase<EaseElasticInOut> {
public:
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
