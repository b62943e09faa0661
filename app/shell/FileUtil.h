// vorn::FileUtil: plain file-system operations (paths are used as given, no search paths)
// and the reading of scrambled data files.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "framework/Singleton.h"

namespace vorn {

class FileUtil : public Singleton<FileUtil, true> {
public:
    bool fileExists(const std::string& path);
    // Prints "Directory not found." when nothing is there.
    bool directoryExists(const std::string& path);
    bool moveFile(const std::string& from, const std::string& to);
    bool copyFile(const std::string& from, const std::string& to);
    bool writeDataToFile(const unsigned char* data, unsigned long length, const std::string& path,
                         bool append);
    bool removeFile(const std::string& path);
    // Makes every missing directory of the path (mode 0700), outermost first.
    bool createDirectory(const std::string& path);

    // Unscrambles the buffer in place with the registered data-file key and returns the
    // text up to its last "}" (empty when there is none).
    std::string decode(unsigned char* bytes, int size);
    // The parsed scrambled file found through the asset search paths, or null.
    nlohmann::json getConfig(const std::string& name);
};

}  // namespace vorn
