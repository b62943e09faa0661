// Sequence: runs finite-time actions one after the other on the same target; its duration
// is the sum of theirs. Each part gets its own share of the time, sees t = 1 as its last
// update and is stopped before the next part starts. Instant parts run exactly once, at
// their place in the order, even when one frame jumps past several parts.
#pragma once

#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionList.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives a sequence that does nothing.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    Sequence* clone() const override;
    // The reversed parts in reverse order; null when a part has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return parts_.items(); }

protected:
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    // Brings the parts up to time `tau` (seconds from the start, or the end when `toEnd`).
    void advanceTo(double tau, bool toEnd);
    // Starts part `current_`; false when that stopped this sequence.
    bool startCurrent();

    ActionList parts_;
    std::vector<double> ends_;  // end time of each part, seconds from the start
    double total_ = 0.0;
    std::size_t current_ = 0;   // the part running now, or the next one to start
    bool currentStarted_ = false;
    bool running_ = false;
};

}  // namespace engine
