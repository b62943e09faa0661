#include "framework/storage/Storage.h"

#include <xxhash.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FileWriter.h"
#include "framework/storage/StorageManager.h"

namespace vorn {
namespace {

// The pointer leads into the map itself, so use it before the map changes or goes away. Null means
// the key is absent.
const engine::Value* find(const engine::ValueMap& map, const std::string& key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The hash's bits as a signed 32-bit integer, as the digest file keeps them.
int hashOf(const engine::Data& bytes, unsigned seed)
{
    // The cast keeps all 32 bits and changes only how they read: a hash of 4294967295 is stored as
    // -1. Both sides of the comparison in checkDigest go through a signed int, so they still
    // match.
    const std::uint32_t hash = XXH32(bytes.getBytes(), bytes.getSize(), seed);
    return static_cast<int>(static_cast<std::int32_t>(hash));
}

std::string temporaryOf(const std::string& path) { return path + ".tmp"; }

engine::Data bytesOf(const std::string& text)
{
    engine::Data data;
    data.copy(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return data;
}

// The bytes of a file, or null Data when it is not there (a missing temporary is the
// usual case, not worth a log line).
engine::Data readIfThere(const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->isFileExist(path) ? files->getDataFromFile(path) : engine::Data();
}

// Builds the map that checkDigest later compares entry by entry. Changing a key, the seed order or
// the hash here means changing checkDigest too, and raising kDigestFormat makes it refuse digests
// of the older layout.
engine::ValueMap digestOf(const engine::Data& bytes)
{
    const StorageManager* seeds = StorageManager::getInstance();
    engine::ValueMap digest;
    digest["d0"] = Storage::kDigestFormat;
    digest["d1"] = hashOf(bytes, seeds->getSeed1());
    digest["d2"] = hashOf(bytes, seeds->getSeed2());
    digest["d3"] = hashOf(bytes, seeds->getSeed3());
    digest["d4"] = hashOf(bytes, seeds->getSeed4());
    return digest;
}

// Whether a digest file's map is the digest of these bytes: "d0" first, then "d1" to "d4"
// in order, stopping at the first mismatch.
bool digestMatches(const engine::Data& bytes, const engine::ValueMap& digest)
{
    if (Storage::getValueIntFromContext(digest, "d0", 0) != Storage::kDigestFormat) return false;
    const StorageManager* seeds = StorageManager::getInstance();
    const unsigned seedOf[4] = {seeds->getSeed1(), seeds->getSeed2(), seeds->getSeed3(), seeds->getSeed4()};
    const char* keys[4] = {"d1", "d2", "d3", "d4"};
    for (int i = 0; i < 4; ++i) {
        if (Storage::getValueIntFromContext(digest, keys[i], 0) != hashOf(bytes, seedOf[i])) return false;
    }
    return true;
}

engine::ValueMap digestMapOf(const std::string& path)
{
    const engine::Data bytes = readIfThere(path);
    if (bytes.isNull()) return engine::ValueMap();
    return engine::FileUtils::getInstance()->getValueMapFromData(bytes, path);
}

// Writes the map to path through a temporary beside it (readers see the old file or the
// whole new one); false, logged, when it cannot be written.
bool writeMap(const engine::ValueMap& map, const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string text = files->getStringFromValueMap(map, path);
    return !text.empty() && files->writeStringToFile(text, path);
}

// A side file renamed into place later: written directly.
bool writeTemporaryOrSay(const std::string& text, const std::string& temporary)
{
    if (engine::FileWriter::write(temporary, text.data(), text.size())) return true;
    engine::log("Storage: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
}

bool renameOrSay(const std::string& from, const std::string& to)
{
    if (engine::FileWriter::rename(from, to)) return true;
    engine::log("Storage: cannot replace %s: %s", to.c_str(), std::strerror(errno));
    return false;
}

}  // namespace

// The setters change memory only; nothing reaches the disk until saveDataToFile is called.
void Storage::setValue(const std::string& key, bool value) { context[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, unsigned char value) { context[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, int value) { context[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, float value) { context[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, double value) { context[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, const std::string& value) { context[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, const char* value) { context[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, const engine::ValueVector& value)
{
    context[key] = engine::Value(value);
}

// The member readers hand `context` to the static versions below, so the store and other maps,
// such as a parsed digest, follow the same rules.
bool Storage::getValueBool(const std::string& key, bool defaultValue) const
{
    return getValueBoolFromContext(context, key, defaultValue);
}
unsigned char Storage::getValueUnsignedChar(const std::string& key, unsigned char defaultValue) const
{
    return getValueUnsignedCharFromContext(context, key, defaultValue);
}
int Storage::getValueInt(const std::string& key, int defaultValue) const
{
    return getValueIntFromContext(context, key, defaultValue);
}
float Storage::getValueFloat(const std::string& key, float defaultValue) const
{
    return getValueFloatFromContext(context, key, defaultValue);
}
double Storage::getValueDouble(const std::string& key, double defaultValue) const
{
    return getValueDoubleFromContext(context, key, defaultValue);
}
std::string Storage::getValueString(const std::string& key, const std::string& defaultValue) const
{
    return getValueStringFromContext(context, key, defaultValue);
}
engine::ValueVector Storage::getValueVector(const std::string& key, const engine::ValueVector& defaultValue) const
{
    return getValueVectorFromContext(context, key, defaultValue);
}

bool Storage::getValueBoolFromContext(const engine::ValueMap& map, const std::string& key, bool defaultValue)
{
    // Absence is judged by the pointer, not by the value: a stored false is returned as false even
    // when the default is true.
    const engine::Value* value = find(map, key);
    return value ? value->asBool() : defaultValue;
}
unsigned char Storage::getValueUnsignedCharFromContext(const engine::ValueMap& map, const std::string& key,
                                                       unsigned char defaultValue)
{
    const engine::Value* value = find(map, key);
    return value ? value->asByte() : defaultValue;
}
int Storage::getValueIntFromContext(const engine::ValueMap& map, const std::string& key, int defaultValue)
{
    const engine::Value* value = find(map, key);
    return value ? value->asInt() : defaultValue;
}
float Storage::getValueFloatFromContext(const engine::ValueMap& map, const std::string& key, float defaultValue)
{
    const engine::Value* value = find(map, key);
    return value ? value->asFloat() : defaultValue;
}
double Storage::getValueDoubleFromContext(const engine::ValueMap& map, const std::string& key,
                                          double defaultValue)
{
    const engine::Value* value = find(map, key);
    return value ? value->asDouble() : defaultValue;
}
std::string Storage::getValueStringFromContext(const engine::ValueMap& map, const std::string& key,
                                               const std::string& defaultValue)
{
    const engine::Value* value = find(map, key);
    return value ? value->asString() : defaultValue;
}
// The result is a copy. To change a stored list, edit the copy and put it back with setValue.
engine::ValueVector Storage::getValueVectorFromContext(const engine::ValueMap& map, const std::string& key,
                                                       const engine::ValueVector& defaultValue)
{
    const engine::Value* value = find(map, key);
    return value ? value->asValueVector() : defaultValue;
}

// Tells a missing key from a stored value that happens to equal a reader's default.
bool Storage::isKeyExist(const std::string& key) const { return isKeyExistInContext(context, key); }
bool Storage::isKeyExistInContext(const engine::ValueMap& map, const std::string& key)
{
    return map.count(key) != 0;
}

bool Storage::readDataFromFile(const std::string& name, bool checkDigestFirst)
{
    context.clear();
    const std::string path = getDataFilePath(name);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    // One read: the digest is checked over the very bytes that are parsed.
    engine::Data bytes = files->getDataFromFile(path);
    if (checkDigestFirst && !digestMatches(bytes, digestMapOf(getDigestFilePath(name))) &&
        !completeInterruptedSave(name, bytes)) {
        // The caller starts again from an empty store: say why the player's data is gone.
        engine::log("Storage: %s is refused: its digest is missing or does not match", name.c_str());
        return false;
    }
    context = files->getValueMapFromData(bytes, path);
    return true;
}

bool Storage::completeInterruptedSave(const std::string& name, engine::Data& bytes)
{
    // A save writes both temporaries, then renames the data file into place, then the
    // digest: one stopped between the renames leaves the new data beside the old digest,
    // and the matching digest in its temporary. Any pair of these files that matches was
    // written whole by a save of this store, so taking it loses nothing and trusts nothing
    // from outside; the renames the save did not reach are made now.
    const std::string dataPath = getDataFilePath(name);
    const std::string digestPath = getDigestFilePath(name);
    const engine::Data dataTemporary = readIfThere(temporaryOf(dataPath));
    const engine::ValueMap digest = digestMapOf(digestPath);
    const engine::ValueMap digestTemporary = digestMapOf(temporaryOf(digestPath));
    struct Pair {
        const engine::Data& data;
        const engine::ValueMap& digest;
        bool dataFromTemporary;
        bool digestFromTemporary;
    };
    const Pair pairs[] = {
        {bytes, digestTemporary, false, true},
        {dataTemporary, digest, true, false},
        {dataTemporary, digestTemporary, true, true},
    };
    for (const Pair& pair : pairs) {
        if (pair.data.isNull() || !digestMatches(pair.data, pair.digest)) continue;
        engine::log("Storage: %s: completing a save that was interrupted", name.c_str());
        if (pair.dataFromTemporary) renameOrSay(temporaryOf(dataPath), dataPath);
        if (pair.digestFromTemporary) renameOrSay(temporaryOf(digestPath), digestPath);
        if (pair.dataFromTemporary) bytes = pair.data;
        return true;
    }
    return false;
}

bool Storage::saveDataToFile(const std::string& name, bool writeDigestToo)
{
    const std::string dataPath = getDataFilePath(name);
    if (!writeDigestToo) return writeMap(context, dataPath);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string text = files->getStringFromValueMap(context, dataPath);
    if (text.empty()) return false;
    // Both new files are written whole before either replaces its old one: a save that
    // fails on the way (a full disk) leaves the old pair, which still matches. Between the
    // two renames the new digest waits in its temporary, where a read finds it.
    const std::string dataTemporary = temporaryOf(dataPath);
    const std::string digestPath = getDigestFilePath(name);
    const std::string digestTemporary = temporaryOf(digestPath);
    const std::string digestText = files->getStringFromValueMap(digestOf(bytesOf(text)), digestTemporary);
    if (digestText.empty() || !writeTemporaryOrSay(text, dataTemporary)) return false;
    if (!writeTemporaryOrSay(digestText, digestTemporary)) {
        std::remove(dataTemporary.c_str());
        return false;
    }
    if (!renameOrSay(dataTemporary, dataPath)) {
        std::remove(dataTemporary.c_str());
        std::remove(digestTemporary.c_str());
        return false;
    }
    // A failure here leaves the new pair as data file and digest temporary: kept, the next
    // read completes the save from it.
    return renameOrSay(digestTemporary, digestPath);
}

bool Storage::writeDigest(const std::string& name) const
{
    const std::string path = getDataFilePath(name);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    return writeMap(digestOf(files->getDataFromFile(path)), getDigestFilePath(name));
}

bool Storage::checkDigest(const std::string& name) const
{
    return digestMatches(readIfThere(getDataFilePath(name)), digestMapOf(getDigestFilePath(name)));
}

// The name is joined straight onto the writable path, so that path has to end in a separator.
// "STORE_GAME_DATA_FILE" becomes "STORE_GAME_DATA_FILE.data" in that folder.
std::string Storage::getDataFilePath(const std::string& name)
{
    return engine::FileUtils::getInstance()->getWritablePath() + name + ".data";
}

std::string Storage::getDigestFilePath(const std::string& name)
{
    return engine::FileUtils::getInstance()->getWritablePath() + name + ".dig";
}

}  // namespace vorn
