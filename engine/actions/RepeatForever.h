// RepeatForever: runs an interval action over and over until it is stopped; it is never
// done, so it cannot be a part of a sequence (use Repeat with a large count for that).
// Every pass ends with t = 1 and a stop before the next starts; time left over at the end
// of a pass carries into the next one. An inner action of zero duration runs once a frame.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RepeatForever : public ActionInterval {
public:
    // Null when `action` is null.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool advance(float dt) override;
    // Passes are driven by advance(); a normalised time means nothing for an endless action.
    void update(float t) override;
    bool isDone() const override;

    ActionInterval* getInnerAction() const { return inner_; }
    ~RepeatForever() override;

protected:
    RepeatForever() = default;
    bool init(ActionInterval* action);

private:
    // Ends the current pass (t = 1, stop) and starts the next; false when stopped meanwhile.
    bool nextPass();

    ActionInterval* inner_ = nullptr;  // retained
    double phase_ = 0.0;               // seconds into the current pass
    bool running_ = false;
};

}  // namespace engine
