// SpriteFameLoader (spelled so): counted loading of sprite sheets into the engine's
// sprite-frame cache. Main thread only.
#pragma once

#include "framework/resources/ResouceLoader.h"
#include "framework/resources/SpriteFrameInfo.h"

namespace vorn {

class SpriteFameLoader : public ResouceLoader<SpriteFrameInfo> {
protected:
    // Adds the sheet's frames, with the descriptor's texture when it names one.
    void onLoad(const SpriteFrameInfo& info) override;
    // Removes the frames that came from the sheet.
    void onUnload(const SpriteFrameInfo& info) override;
};

}  // namespace vorn
