// TextureLoader: counted loading of image files into the engine's texture cache, cached
// under the name as given (not its full path). Main thread only.
#pragma once

#include <string>

#include "framework/resources/ResouceLoader.h"

namespace vorn {

class TextureLoader : public ResouceLoader<std::string> {
protected:
    // A name that resolves to no file adds nothing; its count still rises.
    void onLoad(const std::string& name) override;
    void onUnload(const std::string& name) override;
};

}  // namespace vorn
