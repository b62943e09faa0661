// Repeat: runs a finite-time action a given number of times in a row; its duration is the
// inner duration times the count. Every repetition ends with t = 1 and a stop, and the
// next one starts afresh, also when one frame jumps past several repetitions. Counts up to
// the largest unsigned value work (time is reckoned in double).
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // Null when `action` is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned getTimes() const { return times_; }
    // Repetitions finished since the last start.
    unsigned getCompletedRepetitions() const { return completed_; }

    // An inner action of zero duration would make all repetitions happen inside one
    // frame; more than this many of them are cut off (with a log line) rather than
    // freezing the frame.
    static constexpr unsigned kMaxInstantRepetitions = 100000;

    ~Repeat() override;

protected:
    Repeat() = default;
    bool init(FiniteTimeAction* action, unsigned times);

private:
    // Finishes repetitions until `done` have completed; false when this repeat was stopped.
    bool completeUpTo(unsigned done);

    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
    bool running_ = false;
};

}  // namespace engine
