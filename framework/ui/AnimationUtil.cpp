/*
 * Collects sprite frames into a new animation, then sets its speed in one shared last step. The
 * numbered form can fall back on image files, while the named forms take frames from the
 * sprite-frame cache alone, so their sheets must be loaded beforehand.
 */
#include "framework/ui/AnimationUtil.h"

#include "engine/cache/Animation.h"
#include "engine/cache/SpriteFrameCache.h"
#include "framework/ui/Format.h"

namespace vorn {

namespace {

engine::Animation* withRate(engine::Animation* animation, float framesPerSecond)
{
    // 20 frames per second gives 0.05 seconds a frame. Zero or a negative rate gives a delay of 0
    // instead of a division by zero.
    animation->setDelayPerUnit(framesPerSecond > 0.0f ? 1.0f / framesPerSecond : 0.0f);
    return animation;
}

}  // namespace

engine::Animation* AnimationUtil::create(const std::string& format, int start, int count, float framesPerSecond)
{
    engine::Animation* animation = engine::Animation::create();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // start 3 with count 2 asks for numbers 3 and 4; a count of zero or less gives an animation
    // without frames.
    for (int i = start; i < start + count; ++i) {
        const std::string name = vorn::format(format, i);
        if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(frame);
        } else {
            animation->addSpriteFrameWithFile(name);
        }
    }
    return withRate(animation, framesPerSecond);
}

engine::Animation* AnimationUtil::create(const std::string& frameName, float framesPerSecond)
{
    return create(std::vector<std::string>{frameName}, framesPerSecond);
}

engine::Animation* AnimationUtil::create(const std::vector<std::string>& frameNames, float framesPerSecond)
{
    engine::Animation* animation = engine::Animation::create();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : frameNames) {
        if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(name)) animation->addSpriteFrame(frame);
    }
    return withRate(animation, framesPerSecond);
}

}  // namespace vorn
