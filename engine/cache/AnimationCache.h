// AnimationCache: animations by name, retained until removed or until the director resets.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Animation;

class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Retains animation under name, replacing an earlier one.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

    ~AnimationCache();

private:
    AnimationCache() = default;
    std::unordered_map<std::string, Animation*> animations_;
};

}  // namespace engine
