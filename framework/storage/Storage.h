// vorn::Storage: a small persistent key-value store. `context` maps keys to engine values;
// it is saved as an XML property list, name + ".data" in the writable path, beside a
// digest file, name + ".dig", holding "d0" = 101 and "d1".."d4" = XXH32 of the data file's
// bytes with the four seeds of StorageManager. A data file whose digest does not match is
// refused when read back. Both new files are written whole to temporaries beside the old
// ones before either is renamed into place, and a read completes a save interrupted between
// the renames, so no interruption of a save loses the last good store. Main thread only.
#pragma once

#include <string>

#include "engine/base/Data.h"
#include "engine/base/Value.h"

namespace vorn {

class Storage {
public:
    static constexpr int kDigestFormat = 101;

    // Each writer replaces any earlier value of the key.
    void setValue(const std::string& key, bool value);
    void setValue(const std::string& key, unsigned char value);
    void setValue(const std::string& key, int value);
    void setValue(const std::string& key, float value);
    void setValue(const std::string& key, double value);
    void setValue(const std::string& key, const std::string& value);
    // A string literal is text (without this it would convert to bool).
    void setValue(const std::string& key, const char* value);
    void setValue(const std::string& key, const engine::ValueVector& value);

    // Each reader answers the value converted to its type, or `defaultValue` when absent.
    bool getValueBool(const std::string& key, bool defaultValue = false) const;
    unsigned char getValueUnsignedChar(const std::string& key, unsigned char defaultValue = 0) const;
    int getValueInt(const std::string& key, int defaultValue = 0) const;
    float getValueFloat(const std::string& key, float defaultValue = 0.0f) const;
    double getValueDouble(const std::string& key, double defaultValue = 0.0) const;
    std::string getValueString(const std::string& key, const std::string& defaultValue = "") const;
    engine::ValueVector getValueVector(const std::string& key,
                                       const engine::ValueVector& defaultValue = engine::ValueVector()) const;

    // The same readers on another map.
    static bool getValueBoolFromContext(const engine::ValueMap& map, const std::string& key, bool defaultValue);
    static unsigned char getValueUnsignedCharFromContext(const engine::ValueMap& map, const std::string& key,
                                                         unsigned char defaultValue);
    static int getValueIntFromContext(const engine::ValueMap& map, const std::string& key, int defaultValue);
    static float getValueFloatFromContext(const engine::ValueMap& map, const std::string& key, float defaultValue);
    static double getValueDoubleFromContext(const engine::ValueMap& map, const std::string& key,
                                            double defaultValue);
    static std::string getValueStringFromContext(const engine::ValueMap& map, const std::string& key,
                                                 const std::string& defaultValue);
    static engine::ValueVector getValueVectorFromContext(const engine::ValueMap& map, const std::string& key,
                                                         const engine::ValueVector& defaultValue);

    bool isKeyExist(const std::string& key) const;
    static bool isKeyExistInContext(const engine::ValueMap& map, const std::string& key);

    // Empties `context`, then fills it from the data file. False (context empty) when the
    // file is missing or, with the check, its digest is missing or does not match (logged)
    // and no pair left by an interrupted save matches either.
    bool readDataFromFile(const std::string& name, bool checkDigest);
    bool readDataFromFile(const std::string& name) { return readDataFromFile(name, true); }
    // Writes `context`, then (when asked) a fresh digest. False when a file could not be
    // written; the old files are then left as they were.
    bool saveDataToFile(const std::string& name, bool writeDigest);
    bool saveDataToFile(const std::string& name) { return saveDataToFile(name, true); }

    bool checkDigest(const std::string& name) const;
    bool writeDigest(const std::string& name) const;

    static std::string getDataFilePath(const std::string& name);
    static std::string getDigestFilePath(const std::string& name);

    const engine::ValueMap& getContext() const { return context; }

protected:
    engine::ValueMap context;

private:
    // Looks for a matching pair among the files and the temporaries a save left; on a
    // match, finishes that save's renames, sets bytes to the pair's data and answers true.
    static bool completeInterruptedSave(const std::string& name, engine::Data& bytes);
};

}  // namespace vorn
