/*
 * Preloads a sound effect when its count in the base class leaves zero, and unloads it from the
 * engine when the count returns there.
 */
#include "framework/resources/EffectLoader.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"

namespace vorn {

void EffectLoader::onLoad(const std::string& name)
{
    engine::SimpleAudioEngine::getInstance()->preloadEffect(name);
    engine::log("load effect: %s", name.c_str());
}

void EffectLoader::onUnload(const std::string& name)
{
    engine::SimpleAudioEngine::getInstance()->unloadEffect(name);
    engine::log("unload effect: %s", name.c_str());
}

}  // namespace vorn
