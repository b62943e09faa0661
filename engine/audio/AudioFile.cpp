/*
 * Turns a sound name into a full path, logging a miss and passing the empty result on to the
 * caller.
 */
#include "engine/audio/AudioFile.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

std::string resolveAudioFile(const std::string& name, const char* what)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) {
        engine::log("audio: %s file not found: %s", what, name.c_str());
    }
    return full;
}

}  // namespace engine
