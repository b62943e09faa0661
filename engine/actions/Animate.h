// Animate: plays an Animation on a Sprite, showing each frame from its share of the
// duration on (frames change when their start time is reached, the last frame stays at
// the end). With the animation's restore flag the sprite gets its earlier frame back
// when the action stops.
#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null (logged) for a null or empty animation.
    static Animate* create(Animation* animation);
    Animate() = default;
    ~Animate() override;
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_; }
    // Index of the frame last shown, or -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    Animation* animation_ = nullptr;       // retained
    SpriteFrame* originalFrame_ = nullptr; // retained while running with the restore flag
    std::vector<float> splitTimes_;        // start of each frame, 0..1 of one loop
    std::size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
    int currentFrame_ = -1;
};

}  // namespace engine
