/*
 * Gives the fuzz targets one temporary directory per process and points the engine's file access
 * at it. The directory is made on first use, and a failed step ends in fail(), which aborts so
 * that the fuzzer records it.
 */
#include "FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fuzz {

const std::string& scratchDir()
{
    static const std::string dir = [] {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, not a
        // literal.
        std::string pattern = std::string(base) + "/quiz-fuzz-XXXXXX";
        const char* made = ::mkdtemp(&pattern[0]);
        if (!made) fail("cannot make a scratch directory", __FILE__, __LINE__);
        std::string path = std::string(made) + "/";
        // Removed at exit; a crash leaves it for the post-mortem.
        static const std::string keep = path;
        std::atexit([] { std::filesystem::remove_all(keep); });
        return path;
    }();
    return dir;
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = scratchDir() + name;
    // Names may contain folders, such as "data/fuzz.dic", and fopen does not create them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail("cannot write a scratch file", __FILE__, __LINE__);
    // Empty input skips fwrite and still leaves an empty file, replacing the previous run's
    // content.
    if (size && std::fwrite(data, 1, size, file) != size) fail("short scratch write", __FILE__, __LINE__);
    std::fclose(file);
    return path;
}

void quietEngine()
{
    engine::setLogEcho(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(scratchDir());
    files->setWritablePath(scratchDir() + "writable/");
    files->setSearchPaths({""});
}

void fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

}  // namespace fuzz
