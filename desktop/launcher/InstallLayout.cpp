/*
 * Finds the running executable's folder through /proc, then derives the paths of the library, host
 * classes and resources from it, with the presence of libquiz.so alone choosing the layout.
 */
#include "desktop/launcher/InstallLayout.h"

#include <unistd.h>

#include <climits>

#include "quiz/InstallSettings.h"

namespace desktop {

namespace {

bool exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

}  // namespace

std::string executableDirectory()
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length;
    // /opt/games/quiz then gives /opt/games/, slash included.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "./";
    const std::string full(path, static_cast<size_t>(n));
    return full.substr(0, full.rfind('/') + 1);
}

InstallLayout locateParts(const std::string& executableDir)
{
    if (exists(executableDir + "libquiz.so")) {
        return {executableDir + "libquiz.so", executableDir + "host-classes", executableDir + "Resources"};
    }
    const std::string privateDir = executableDir + quiz::settings::kBinToPrivate + "/";
    const std::string dataDir = executableDir + quiz::settings::kBinToData + "/";
    return {privateDir + "libquiz.so", dataDir + "quiz-host.jar", dataDir + "Resources"};
}

}  // namespace desktop
