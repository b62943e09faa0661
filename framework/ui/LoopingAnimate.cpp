/*
 * Fetches a numbered-frame animation from the shared cache, building and storing it on first use,
 * and wraps it in a new repeating action on every call.
 */
#include "framework/ui/LoopingAnimate.h"

#include "engine/actions/Animate.h"
#include "engine/cache/Animation.h"
#include "engine/cache/AnimationCache.h"
#include "framework/ui/AnimationUtil.h"
#include "framework/ui/Format.h"

namespace action::x {

action::fluxion::RepeatForever animate(const std::string& format, int start, int count, float framesPerSecond)
{
    // For "loading%i.png", 1, 5, 10 the key is "loading1.pngfrom_1_to5_interval_10". Rates of 10.2
    // and 10.9 share a key, so the first one built serves both.
    const std::string key = vorn::format(format, start) +
                            vorn::format("from_%i_to%i_interval_%i", start, count, int(framesPerSecond));
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    engine::Animation* animation = cache->getAnimation(key);
    if (!animation) {
        animation = vorn::AnimationUtil::create(format, start, count, framesPerSecond);
        cache->addAnimation(animation, key);
    }
    return action::fluxion::RepeatForever(engine::Animate::create(animation));
}

}  // namespace action::x
