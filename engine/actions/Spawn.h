// Spawn: runs finite-time actions together on the same target, for the longest of their
// durations. Every part runs at its own speed; a shorter part gets t = 1 when its own
// time is up and is stopped then.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionList.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped. An action listed twice runs as two copies, since one
    // action object cannot run twice at the same time.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    Spawn* clone() const override;
    // Every part reversed, shorter ones delayed so that all still end together; null when
    // a part has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return parts_.items(); }

protected:
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    ActionList parts_;
    std::vector<char> finished_;  // per part: reached t = 1 and was stopped
    double total_ = 0.0;
    bool running_ = false;
};

}  // namespace engine
