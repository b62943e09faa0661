// quiz: the desktop launcher. It plays the phone's host: starts a JVM with the host
// classes, has Java load libquiz.so (the library's start-up hook runs there), then enters
// the library through its own entry, quiz_run, which launches and runs the game.
//
// It finds libquiz.so, host-classes/ and Resources/ beside itself in a build tree, or in
// lib/quiz/ and share/quiz/ of its prefix once installed (InstallLayout.h);
// QUIZ_LIBRARY, QUIZ_HOST_CLASSES and QUIZ_RESOURCES point elsewhere. `--version` is
// answered here, before the JVM starts.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "desktop/launcher/InstallLayout.h"
#include "desktop/launcher/JvmHost.h"
#include "quiz/InstallSettings.h"

namespace {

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

bool hasFlag(int argc, char** argv, const char* longName, const char* shortName)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], longName) || (shortName && !std::strcmp(argv[i], shortName))) return true;
    }
    return false;
}

// Runs `work` with standard error going to a temporary file; answers what it printed.
std::string captureStandardError(const std::function<bool()>& work, bool& result)
{
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = capture ? ::dup(2) : -1;
    if (saved < 0 || ::dup2(::fileno(capture), 2) < 0) {
        if (saved >= 0) ::close(saved);
        if (capture) std::fclose(capture);
        result = work();
        return std::string();
    }
    result = work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    std::rewind(capture);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;) text.append(buffer, n);
    std::fclose(capture);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (hasFlag(argc, argv, "--version", nullptr)) {
        std::printf("quiz %s\n", quiz::settings::kVersion);
        return 0;
    }
    const desktop::InstallLayout parts = desktop::locateParts(desktop::executableDirectory());
    const std::string library = absolute(setting("QUIZ_LIBRARY", parts.library));
    const std::string classes = setting("QUIZ_HOST_CLASSES", parts.hostClasses);

    // Unless --verbose, the terminal shows only warnings and errors: the host classes keep
    // quiet, and what the library's start-up hook prints goes to the run's log instead.
    const bool verbose = hasFlag(argc, argv, "--verbose", "-v");
    std::vector<std::string> vmOptions;
    if (!verbose) vmOptions.push_back("-Dquiz.host.quiet=true");
    desktop::JvmHost host;
    if (!host.start(classes, vmOptions)) {
        std::fprintf(stderr, "quiz: %s\n", host.error().c_str());
        return 1;
    }
    bool loaded = false;
    std::string loadOutput;
    if (verbose) loaded = host.loadLibrary(library);
    else loadOutput = captureStandardError([&] { return host.loadLibrary(library); }, loaded);
    if (!loaded) {
        std::fputs(loadOutput.c_str(), stderr);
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
    using OutputFunction = void (*)(const char*);
    if (auto output = reinterpret_cast<OutputFunction>(::dlsym(handle, "quiz_launch_output"))) {
        output(loadOutput.c_str());
    } else {
        std::fputs(loadOutput.c_str(), stderr);
    }
    const int status = run(argc, argv);
    host.destroy();
    return status;
}
