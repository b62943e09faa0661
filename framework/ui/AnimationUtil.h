// vorn::AnimationUtil: frame animations built from numbered or named sprite frames, each
// frame lasting 1 / frames-per-second seconds. Every result is a new autoreleased animation.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Animation;
}

namespace vorn {

class AnimationUtil {
public:
    // Frames format % i for i in [start, start + count), in order: the cached frame of that
    // name, or else the whole image file of that name (a name that is neither is skipped).
    static engine::Animation* create(const std::string& format, int start, int count, float framesPerSecond);
    // One frame of the sprite-frame cache (none when it is not cached).
    static engine::Animation* create(const std::string& frameName, float framesPerSecond);
    // Cached frames in list order; names that are not cached are skipped.
    static engine::Animation* create(const std::vector<std::string>& frameNames, float framesPerSecond);
};

}  // namespace vorn
