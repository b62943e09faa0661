// Animation: a list of sprite frames with a delay per unit; each frame lasts its number
// of delay units. Played by the Animate action, shared through AnimationCache.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    bool init(SpriteFrame* frame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return frame_; }
    float getDelayUnits() const { return delayUnits_; }
    AnimationFrame* clone() const;

private:
    SpriteFrame* frame_ = nullptr;  // retained
    float delayUnits_ = 1.0f;
};

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame lasts one unit of delayPerUnit seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    ~Animation() override;
    bool init() { return true; }

    // A frame lasting one delay unit.
    void addSpriteFrame(SpriteFrame* frame);
    // A frame lasting its own number of delay units (retained).
    void addAnimationFrame(AnimationFrame* frame);
    // A frame showing the whole image file (through the texture cache); false if it does not load.
    bool addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One loop's length in seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite gets its frame from before the animation back when it stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    const std::vector<AnimationFrame*>& getFrames() const { return frames_; }

    Animation* clone() const;

private:
    std::vector<AnimationFrame*> frames_;  // retained
    float delayPerUnit_ = 0.0f;
    float totalDelayUnits_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
