// EffectLoader: counts sound-effect files; loading preloads them in the audio engine.
#pragma once

#include <string>

#include "framework/resources/ResouceLoader.h"

namespace vorn {

class EffectLoader : public ResouceLoader<std::string> {
protected:
    void onLoad(const std::string& name) override;
    void onUnload(const std::string& name) override;
};

}  // namespace vorn
