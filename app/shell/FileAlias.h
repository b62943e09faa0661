// vorn::FileAlias: names files by alias, and finds a sound file by its name without
// extension, preferring the platform's own sound format.
#pragma once

#include <string>
#include <unordered_map>

namespace vorn {

class FileAlias {
public:
    // With replace false an existing alias keeps its file.
    void add(const char* alias, const char* file, bool replace);
    // The mapped file for an alias; any other name comes back as it is. The pointer stays
    // valid until the alias is replaced (or, for a plain name, as long as the caller's).
    const char* resolve(const char* name) const;
    // "name.ogg" on Android / "name.caf" on iPhone and iPad when it exists, else
    // "name.wav"; a name with an extension only when that file exists; "" otherwise.
    std::string getFileName(const std::string& name) const;

private:
    std::unordered_map<std::string, std::string> aliases_;
};

}  // namespace vorn
