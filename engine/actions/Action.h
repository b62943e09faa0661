// Action: the base of everything a node can run over time, with the two families every
// concrete action derives from: ActionInterval (runs for a duration; update(t) receives
// the normalised time 0..1) and ActionInstant (acts once, in its first step).
//
// Lifecycle, driven by the ActionManager: startWithTarget(node) when the action is run,
// step(dt) once per frame while !isDone(), then stop(). An action removed early
// (stopAction, cleanup) also gets stop(). A target is not retained by its action.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, unstarted copy (autoreleased). Every concrete action provides one.
    virtual Action* clone() const = 0;
    // The reverse action (autoreleased), or null (logged) when it has none.
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Ends the action; the target is forgotten.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt);
    // One frame, then whether the action is done: step(dt) and isDone() in one call, which
    // is what the action manager makes each frame. In the two families below step() is
    // this call, so a class of theirs changes its frame by overriding advance() (and, when
    // it overrides isDone(), answers the same here).
    virtual bool advance(float dt)
    {
        step(dt);
        return isDone();
    }
    // Applies progress t (0 at the start, 1 at the end).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was first started on; stays after stop().
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    float duration_ = 0.0f;
};

// Runs for getDuration() seconds: each step adds dt to the elapsed time and calls
// update(elapsed / duration) with t clamped to 0..1, so the last update is exactly t = 1.
// A zero duration finishes in its first step with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const { return float(elapsed_); }

    bool isDone() const override { return elapsed_ >= duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) final;
    bool advance(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    bool initWithDuration(float seconds);
    // True until the first step after startWithTarget.
    bool isFirstTick() const { return firstTick_; }

    // Double, so that sixty steps of 1/60 s add up to a whole second.
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

// Acts once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) final;
    bool advance(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

private:
    bool done_ = false;
};

}  // namespace engine
