// FileUtils: where assets are found and how files are read and written. Names resolve
// through search paths and a search-resolution order under a resource root; the writable
// path holds what the game stores; value maps and vectors are kept as XML property lists.
// It also holds the data-file key that scrambled assets are read with.
//
// Lookup: for each search path in order, for each resolution directory in order, the
// first existing file root/searchPath/resolutionDir/name wins (absolute search paths are
// not put under the root). Found paths are cached; changing the paths clears the cache.
//
// Thread safety: lookups, reads and the key holder may be used from worker threads (the
// async texture loader); changing search paths is for the main thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Singleton.h"
#include "engine/base/Value.h"

namespace engine {

class FileUtils : public Singleton<FileUtils> {
public:

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // --- search paths -------------------------------------------------------------------
    // Relative paths resolve under the resource root. The root itself is always searched:
    // it starts as the only search path, and setSearchPaths appends it when it is missing.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    // Full directories (each ending in "/"), in search order.
    std::vector<std::string> getSearchPaths() const;
    // Sub-directories tried inside every search path, in order. "" (the search path
    // itself) is appended when missing, so files outside the resolution folders are found.
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    std::vector<std::string> getSearchResolutionsOrder() const;
    // Root under which relative search paths resolve; defaults to the working directory.
    void setDefaultResourceRootPath(const std::string& dir);
    std::string getDefaultResourceRootPath() const;

    // --- lookups and reads --------------------------------------------------------------
    // Full path of an existing file, or "" when not found. An absolute name is returned
    // as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);
    // Whole file through the lookup; empty Data / "" when missing or unreadable.
    Data getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // --- writable path ------------------------------------------------------------------
    // Directory for the game's own files, ending in "/". Default: $QUIZ_WRITABLE_PATH, else
    // ~/.local/share/quiz/. Created when missing.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // --- property lists -----------------------------------------------------------------
    // Reads an XML property list whose top element is a dict (or an array); empty on any
    // failure, which is logged. `name` goes through the lookup.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    // The same from bytes already read; `name` is only for the log.
    ValueMap getValueMapFromData(const Data& data, const std::string& name) const;
    // Writes a property list to the plain file path; false when it cannot be written.
    // Keys are written sorted so equal maps give equal files.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;
    // The text writeValueMapToFile would write to path (named only in the log); empty when
    // the map cannot be written.
    std::string getStringFromValueMap(const ValueMap& map, const std::string& path) const;

    // --- plain file operations (paths are file-system paths, no lookup) -----------------
    // Writes go through FileWriter: a reader finds the old file or the whole new one.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const Data& data, const std::string& path) const;
    bool removeFile(const std::string& path);
    // Makes the directory and every missing parent.
    bool createDirectory(const std::string& path) const;

    // --- data-file key holder -----------------------------------------------------------
    // Stores the 16-character key and turns the key flag on. A null key clears both.
    // Register it at launch, before worker threads read it. It is a secret: never logged.
    void setKey(const char* key);
    const std::string& getKey() const { return key_; }
    bool hasKey() const { return hasKey_.load(); }
    // Whether image files read from disk are unscrambled with the key.
    void setKeyFlag(bool on) { keyFlag_.store(on); }
    bool getKeyFlag() const { return keyFlag_.load(); }
    // In place: bytes from offset 10 on are XORed with key[(i - 10) % key.size()]; the
    // first ten bytes stay as they are. No-op for size <= 10 or an empty key. Scrambling
    // is the same operation.
    static void unscramble(uint8_t* bytes, size_t size, const std::string& key);
    static void scramble(uint8_t* bytes, size_t size, const std::string& key)
    {
        unscramble(bytes, size, key);
    }

private:
    friend class Singleton<FileUtils>;
    FileUtils();
    ~FileUtils() = default;

    std::string resolveSearchPath(const std::string& entry) const;
    void clearCache();

    mutable std::mutex mutex_;  // guards the paths and the cache
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;  // as given, each ending in "/" ("" = the root)
    std::vector<std::string> resolutionOrder_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    std::string writablePath_;  // ends in "/"
    mutable bool writablePathMade_ = false;

    std::string key_;
    std::atomic<bool> hasKey_{false};
    std::atomic<bool> keyFlag_{false};
};

}  // namespace engine
