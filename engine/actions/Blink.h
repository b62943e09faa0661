// Blink: hides and shows the target a number of times over the duration, each blink an
// equal slice (hidden for its first half, shown for its second). When it ends or is
// stopped the target gets back the visibility it had at start.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Blink() = default;
    bool init(float duration, int blinks);

private:
    int blinks_ = 1;
    bool wasVisible_ = true;
    bool running_ = false;
};

}  // namespace engine
