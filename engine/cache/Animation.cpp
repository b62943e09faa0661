/*
 * Builds animations from sprite frames and manages the references between them. Each way of adding
 * a frame ends in addAnimationFrame(), which retains it and adds its delay to the running total
 * that gives the duration. Objects from the create functions are autoreleased, so a caller that
 * keeps one must retain it.
 */
#include "engine/cache/Animation.h"

#include "engine/cache/TextureCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits)
{
    return finishCreate(new (std::nothrow) AnimationFrame(),
                        [&](AnimationFrame* f) { return f->init(frame, delayUnits); });
}

AnimationFrame::~AnimationFrame()
{
    if (frame_) frame_->release();
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits)
{
    // A null sprite frame fails init, so create() returns null.
    if (!frame) return false;
    assignRetained(frame_, frame);
    delayUnits_ = delayUnits;
    return true;
}

AnimationFrame* AnimationFrame::clone() const
{
    return create(frame_, delayUnits_);
}

Animation* Animation::create()
{
    return createWithInit<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = create();
    if (!animation) return nullptr;
    // Null entries are skipped: no AnimationFrame is made for them, and addAnimationFrame()
    // ignores null.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation()
{
    for (AnimationFrame* frame : frames_) frame->release();
}

void Animation::addAnimationFrame(AnimationFrame* frame)
{
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
    // Three one-unit frames total 3; at 0.1 seconds a unit, one loop lasts 0.3 seconds.
    totalDelayUnits_ += frame->getDelayUnits();
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    addAnimationFrame(AnimationFrame::create(frame, 1.0f));
}

bool Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    Size size = texture->getContentSize();
    addSpriteFrameWithTexture(texture, Rect(0, 0, size.width, size.height));
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    if (!copy) return nullptr;
    // The copy gets its own AnimationFrame objects, but they point to the same sprite frames. The
    // total delay is rebuilt by these calls, so it is not copied below.
    for (AnimationFrame* frame : frames_) copy->addAnimationFrame(frame->clone());
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace engine
