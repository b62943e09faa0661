// quiz: the desktop launcher. It plays the phone's host: starts a JVM with the host
// classes, has Java load libquiz.so (the library's start-up hook runs there), then enters
// the library through its own entry, quiz_run, which launches and runs the game.
//
// Next to the executable it expects libquiz.so, host-classes/ and Resources/;
// QUIZ_LIBRARY, QUIZ_HOST_CLASSES and QUIZ_RESOURCES point elsewhere.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/launcher/JvmHost.h"

namespace {

std::string executableDir()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "./";
    std::string full(path, static_cast<size_t>(n));
    return full.substr(0, full.rfind('/') + 1);
}

std::string setting(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string absolute(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string dir = executableDir();
    const std::string library = absolute(setting("QUIZ_LIBRARY", dir + "libquiz.so"));
    const std::string classes = setting("QUIZ_HOST_CLASSES", dir + "host-classes");

    desktop::JvmHost host;
    if (!host.start(classes)) {
        std::fprintf(stderr, "quiz: %s\n", host.error().c_str());
        return 1;
    }
    if (!host.loadLibrary(library)) {
        std::fprintf(stderr, "quiz: %s\n", host.error().c_str());
        return 1;
    }
    // Java has loaded the library; take that same copy, never a second one.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) {
        std::fprintf(stderr, "quiz: %s is not loaded: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    using RunFunction = int (*)(int, char**);
    auto run = reinterpret_cast<RunFunction>(::dlsym(handle, "quiz_run"));
    if (!run) {
        std::fprintf(stderr, "quiz: %s has no quiz_run: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    const int status = run(argc, argv);
    host.destroy();
    return status;
}
