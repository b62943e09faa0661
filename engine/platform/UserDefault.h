// UserDefault: the player's stored settings (bool, int, float, double, string by key),
// kept in "UserDefault.xml" in the writable path. Every change is written to the file at
// once, so a new instance or a new process reads what was stored last. Main thread only.
#pragma once

#include "engine/base/Singleton.h"

#include <map>
#include <string>

namespace engine {

class UserDefault : public Singleton<UserDefault> {
public:

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Each getter answers `defaultValue` when the key was never stored.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes the settings file now; false when it cannot be written (logged), or when the
    // file was there at start but could not be read (it is never written over then).
    bool flush();
    // The file this instance reads and writes.
    const std::string& getFilePath() const { return path_; }

private:
    friend class Singleton<UserDefault>;
    UserDefault();
    ~UserDefault() = default;

    void load();
    void store(const std::string& key, std::string text);
    const std::string* find(const std::string& key) const;

    std::string path_;
    std::map<std::string, std::string> values_;  // sorted: the file is stable between runs
    bool unreadable_ = false;  // the file is there but could not be read: never saved over
};

}  // namespace engine
