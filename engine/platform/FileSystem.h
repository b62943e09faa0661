// FileSystem: the seam between the file utilities (search paths, lookups, property lists,
// the writable path) and the platform's files: what is there, reading a file whole, making
// folders, removing a file, and where the process starts. Writes go through FileWriter,
// whose steps are the platform's too. Implementation: PosixFileSystem.cpp, the one the
// builds link; a platform whose assets are not plain files (a phone's packaged assets) is
// one more file defining fileSystem().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool isFile(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
    enum class Read { Whole, CannotOpen, CannotRead };
    // The whole file, or why not (`error`: the system's reason when it cannot be opened).
    virtual Read read(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) const = 0;
    // Makes the folder and the ones above it; false with the reason.
    virtual bool makeDirectories(const std::string& path, std::string& error) const = 0;
    // False with the reason.
    virtual bool remove(const std::string& path, std::string& error) const = 0;
    // The working directory and the user's home, each ending in "/"; "" when unknown.
    virtual std::string currentDirectory() const = 0;
    virtual std::string homeDirectory() const = 0;
};

// The linked file system.
FileSystem& fileSystem();

}  // namespace engine
