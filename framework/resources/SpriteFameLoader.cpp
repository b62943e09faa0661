/*
 * Carries out the loading and unloading of sprite sheets for the counted loader base, writing to
 * the engine's shared frame cache and logging each step.
 */
#include "framework/resources/SpriteFameLoader.h"

#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"

namespace vorn {

void SpriteFameLoader::onLoad(const SpriteFrameInfo& info)
{
    auto* cache = engine::SpriteFrameCache::getInstance();
    // An empty texture selects the overload that takes the sheet alone.
    if (!info.texture.empty()) {
        engine::log("load sprite frame: %s: %s", info.sheet.c_str(), info.texture.c_str());
        cache->addSpriteFramesWithFile(info.sheet, info.texture);
    } else {
        engine::log("load sprite frame: %s", info.sheet.c_str());
        cache->addSpriteFramesWithFile(info.sheet);
    }
}

void SpriteFameLoader::onUnload(const SpriteFrameInfo& info)
{
    engine::log("unload sprite frame: %s", info.sheet.c_str());
    // Removal goes by the sheet's name only; the descriptor's texture plays no part.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(info.sheet);
}

}  // namespace vorn
