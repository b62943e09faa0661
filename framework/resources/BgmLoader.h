// BgmLoader: counts background-music files; loading preloads them. The audio engine has
// no per-file music release, so unloading only logs.
#pragma once

#include <string>

#include "framework/resources/ResouceLoader.h"

namespace vorn {

class BgmLoader : public ResouceLoader<std::string> {
protected:
    void onLoad(const std::string& name) override;
    void onUnload(const std::string& name) override;
};

}  // namespace vorn
