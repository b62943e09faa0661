// The file system of a POSIX machine: plain files and folders.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

// An empty string stays empty, so "folder unknown" never turns into the root folder; "/home/a"
// becomes "/home/a/" and "/" is left alone.
std::string withTrailingSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

class PosixFileSystem final : public FileSystem {
public:
    bool isFile(const std::string& path) const override
    {
        // stat follows symbolic links, so a link to a plain file counts as one. Any failure, such
        // as a folder that may not be searched, also answers false.
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    bool isDirectory(const std::string& path) const override
    {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    Read read(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) const override
    {
        // Cleared before the open, so no outcome leaves bytes from an earlier call. The error text
        // is filled in only for CannotOpen.
        bytes.clear();
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            error = std::strerror(errno);
            return Read::CannotOpen;
        }
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        // ftell answers -1 on failure, and that must be caught before the cast to an unsigned
        // size. An empty file skips the read and counts as Whole with no bytes.
        bool ok = size >= 0;
        if (ok && size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
        }
        std::fclose(file);
        if (ok) return Read::Whole;
        bytes.clear();
        return Read::CannotRead;
    }

    bool makeDirectories(const std::string& path, std::string& error) const override
    {
        if (isDirectory(path)) return true;
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        // The folder is looked up again because the call's own error code may stay clear; the
        // fixed text covers that case.
        if (ec || !isDirectory(path)) {
            error = ec ? ec.message() : std::string("not a directory");
            return false;
        }
        return true;
    }

    bool remove(const std::string& path, std::string& error) const override
    {
        if (std::remove(path.c_str()) == 0) return true;
        error = std::strerror(errno);
        return false;
    }

    std::string currentDirectory() const override
    {
        std::error_code ec;
        const std::filesystem::path cwd = std::filesystem::current_path(ec);
        return ec ? std::string() : withTrailingSlash(cwd.string());
    }

    std::string homeDirectory() const override
    {
        const char* home = std::getenv("HOME");
        // An unset and an empty HOME are treated alike: the user's password entry is asked
        // instead. Its string belongs to the C library, so it is copied into the result here; with
        // neither source the answer is empty.
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        return home && *home ? withTrailingSlash(home) : std::string();
    }
};

}  // namespace

FileSystem& fileSystem()
{
    // Never destroyed: other statics may still look files up at exit.
    static PosixFileSystem* system = new PosixFileSystem();
    return *system;
}

}  // namespace engine
