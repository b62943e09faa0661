/*
 * Keeps a map from alias to file and, separately, probes the file system for a sound's extension;
 * the two lookups do not use each other.
 */
#include "app/shell/FileAlias.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace vorn {

void FileAlias::add(const char* alias, const char* file, bool replace)
{
    if (!alias || !file) return;
    if (replace) {
        aliases_[alias] = file;
    } else {
        aliases_.emplace(alias, file);
    }
}

const char* FileAlias::resolve(const char* name) const
{
    if (!name) return name;
    auto it = aliases_.find(name);
    // One step only: with a to b and b to c stored, a gives b. Adding other aliases leaves the
    // returned pointer valid, since map elements do not move.
    return it == aliases_.end() ? name : it->second.c_str();
}

std::string FileAlias::getFileName(const std::string& name) const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A dot anywhere counts as an extension, even one in a folder name, so no suffix is tried
    // then.
    if (name.find('.') != std::string::npos) {
        return files->isFileExist(name) ? name : std::string();
    }
    std::string ext = ".wav";
    const engine::Platform platform = engine::Application::getTargetPlatform();
    if (platform == engine::Platform::Android && files->isFileExist(name + ".ogg")) {
        ext = ".ogg";
    } else if ((platform == engine::Platform::IPhone || platform == engine::Platform::IPad) &&
               files->isFileExist(name + ".caf")) {
        ext = ".caf";
    }
    return files->isFileExist(name + ext) ? name + ext : std::string();
}

}  // namespace vorn
