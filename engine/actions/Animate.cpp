/*
 * Turns the progress of an interval action into frame changes on a sprite. Initialization works
 * out where each frame starts within one loop, start resets a cursor over the frames, and each
 * update folds the overall progress into the current loop and moves the cursor past the frames
 * that are due. stop() puts back the frame saved at start, if one was saved. A target that is not
 * a Sprite is left as it is.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/cache/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return finishCreate(new (std::nothrow) Animate(), [&](Animate* a) { return a->initWithAnimation(animation); });
}

Animate::~Animate()
{
    if (animation_) animation_->release();
    if (originalFrame_) originalFrame_->release();
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation || animation->getFrames().empty()) {
        log("Animate: no frames to animate");
        return false;
    }
    // A loop count of 0 plays once; 2 loops of a 1.5 s animation make an action of 3 s.
    float loops = float(std::max(1u, animation->getLoops()));
    if (!ActionInterval::initWithDuration(animation->getDuration() * loops)) return false;
    assignRetained(animation_, animation);
    splitTimes_.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0.0f;
    for (AnimationFrame* frame : animation->getFrames()) {
        // Delay units 1, 2, 1 give starts 0, 0.25 and 0.75. A total of 0 puts every start at 0,
        // which avoids the division.
        splitTimes_.push_back(total > 0.0f ? accumulated / total : 0.0f);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // A frame still held from an earlier run is released first, so a restart does not leak its
    // reference.
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    if (sprite && animation_->getRestoreOriginalFrame() && sprite->getSpriteFrame()) {
        originalFrame_ = sprite->getSpriteFrame();
        originalFrame_->retain();
    }
    nextFrame_ = 0;
    executedLoops_ = 0;
    currentFrame_ = -1;
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && originalFrame_) sprite->setSpriteFrame(originalFrame_);
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    // At the end the folding is skipped: it would wrap 1 back to 0, while an unfolded 1 makes all
    // remaining frames due.
    if (t < 1.0f) {
        // Within the whole run: which loop, and where in it.
        t *= float(std::max(1u, animation_->getLoops()));
        auto loop = static_cast<unsigned>(t);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    const auto& frames = animation_->getFrames();
    // With the starts above and 2 loops, t = 0.7 becomes loop 1 at 0.4: the cursor restarts,
    // frames 0 and 1 are set in turn, and frame 1 stays.
    for (std::size_t i = nextFrame_; i < frames.size(); ++i) {
        if (splitTimes_[i] > t) break;
        sprite->setSpriteFrame(frames[i]->getSpriteFrame());
        currentFrame_ = static_cast<int>(i);
        nextFrame_ = i + 1;
    }
}

Animate* Animate::clone() const
{
    Animation* copy = animation_->clone();
    return copy ? create(copy) : nullptr;
}

Animate* Animate::reverse() const
{
    Animation* reversed = Animation::create();
    if (!reversed) return nullptr;
    const auto& frames = animation_->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed->addAnimationFrame((*it)->clone());
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
