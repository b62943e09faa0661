// vorn::MultiResolution: fixes the design resolution, the content scale factor and the
// resource sub-directory from the device frame and a list of candidate configurations.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace vorn {

struct ResolutionConfig {
    // The frame's long side must be at least size.height; 0 x 0 accepts any frame.
    engine::Size size;
    int platform = 0;
    std::string directory;
    bool platformOnly = false;
    float scale = 1.0f;
    // When set, must return true for the configuration to apply.
    std::function<bool()> condition;
};

class MultiResolution {
public:
    static MultiResolution* getInstance();

    // Appends to the engine's search paths; a null path does nothing.
    void addSearchPath(const char* path);
    void setResolutionList(std::initializer_list<ResolutionConfig> configs);
    engine::Size swap(engine::Size size, bool exchange) const;
    // Chooses the configuration for the current frame and applies it to the engine.
    void resolve();

    engine::Size designSize{960.0f, 640.0f};
    int policy = 5;  // 3 fixed height, 4 fixed width, 5 choose between them
    std::vector<ResolutionConfig> resolutionList;
    ResolutionConfig selected;
    float contentScaleDivisor = 2.0f;

private:
    MultiResolution() = default;
};

}  // namespace vorn
