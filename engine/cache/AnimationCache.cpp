/*
 * Maps names to animations and holds one reference to each. Lookups return the cache's pointer
 * without retaining it, so a caller that needs it beyond a removal must retain it.
 */
#include "engine/cache/AnimationCache.h"

#include "engine/cache/Animation.h"
#include "engine/scene/Director.h"

namespace engine {

AnimationCache* AnimationCache::getInstance()
{
    static AnimationCache instance;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Registered once, on first use, so a director purge empties the cache.
        Director::getInstance()->addPurgeHook([] { instance.removeAllAnimations(); });
    }
    return &instance;
}

AnimationCache::~AnimationCache()
{
    removeAllAnimations();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) return;
    // A new name gets a null slot, which assignRetained() accepts.
    Animation*& slot = animations_[name];
    assignRetained(slot, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    it->second->release();
    animations_.erase(it);
}

void AnimationCache::removeAllAnimations()
{
    // The map is emptied before anything is released, so code run by a destructor finds no dying
    // entries in it.
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& entry : all) entry.second->release();
}

}  // namespace engine
