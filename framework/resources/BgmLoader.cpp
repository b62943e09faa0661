/*
 * Preloads a music file when its count in the base class leaves zero; a count back at zero only
 * writes a log line.
 */
#include "framework/resources/BgmLoader.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"

namespace vorn {

void BgmLoader::onLoad(const std::string& name)
{
    engine::SimpleAudioEngine::getInstance()->preloadBackgroundMusic(name);
    engine::log("load bgm: %s", name.c_str());
}

void BgmLoader::onUnload(const std::string& name)
{
    engine::log("unload bgm: %s", name.c_str());
}

}  // namespace vorn
