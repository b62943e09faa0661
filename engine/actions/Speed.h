// Speed: runs an interval action faster or slower by scaling every frame's dt. It is not
// a finite-time action itself, so it goes straight to a node, not into a sequence.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Speed : public Action {
public:
    // Null when `action` is null. `speed` 2 runs twice as fast; 0 freezes it.
    static Speed* create(ActionInterval* action, float speed);

    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_; }
    ~Speed() override;

protected:
    Speed() = default;
    bool init(ActionInterval* action, float speed);

private:
    ActionInterval* inner_ = nullptr;  // retained
    float speed_ = 1.0f;
    bool running_ = false;
};

}  // namespace engine
