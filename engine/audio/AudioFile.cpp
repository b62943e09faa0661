#include "engine/audio/AudioFile.h"

#include <sys/stat.h>

#include "engine/base/Log.h"

namespace engine {

std::string resolveAudioFile(const std::string& name, const char* what)
{
    struct stat info {};
    if (name.empty() || ::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("audio: %s file not found: %s", what, name.c_str());
        return {};
    }
    return name;
}

}  // namespace engine
