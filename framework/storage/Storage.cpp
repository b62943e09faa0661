/*
 * Holds key-value pairs in memory and moves them to and from disk beside a digest of the written
 * bytes. Setters and getters touch only `context`; saveDataToFile serialises it, hashes the result
 * and renames temporaries into place, while readDataFromFile parses the file and, unless told
 * otherwise, asks checkDigest before filling `context`. digestOf and checkDigest have to agree on
 * keys, format and seed order, since one writes what the other compares. Both fetch the seeds from
 * StorageManager at the time of the call, so a file loads with the check only under the seeds it
 * was saved with.
 */
#include "framework/storage/Storage.h"

#include <fcntl.h>
#include <unistd.h>
#include <xxhash.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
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

// Writes the map to a temporary file beside its target, on disk before anything replaces
// the old file, so a crash of the machine cannot leave an empty file under the real name.
// The names are the store's own, never outside input.
bool writeTemporary(const engine::ValueMap& map, const std::string& temporary)
{
    if (!engine::FileUtils::getInstance()->writeValueMapToFile(map, temporary)) {
        engine::log("Storage: cannot write %s", temporary.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    // fsync needs a descriptor, and the map writer hands none back, so the file is opened again.
    // Read-only is enough, because fsync flushes the file's data whichever descriptor wrote it.
    const int fd = ::open(temporary.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

bool replaceWith(const std::string& temporary, const std::string& path)
{
    // The temporary lies in the same directory as its target, so the rename stays within one file
    // system and swaps the name in one step. On failure errno goes to the log before std::remove
    // can overwrite it.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("Storage: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Readers see the old file or the whole new one.
bool writeMapAtomically(const engine::ValueMap& map, const std::string& path)
{
    const std::string temporary = path + ".tmp";
    return writeTemporary(map, temporary) && replaceWith(temporary, path);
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

// The flag is not called checkDigest as in the header, because a parameter of that name would hide
// the method called below.
bool Storage::readDataFromFile(const std::string& name, bool checkDigestFirst)
{
    context.clear();
    const std::string path = getDataFilePath(name);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    // The parsed map waits in a local until the digest has been checked, so refused content never
    // shows up in `context`.
    engine::ValueMap read = files->getValueMapFromFile(path);
    // checkDigest reads the file again as raw bytes, since the digest covers the bytes on disk and
    // not the parsed values.
    if (checkDigestFirst && !checkDigest(name)) {
        // The caller starts again from an empty store: say why the player's data is gone.
        engine::log("Storage: %s is refused: its digest is missing or does not match", name.c_str());
        return false;
    }
    context = std::move(read);
    return true;
}

bool Storage::saveDataToFile(const std::string& name, bool writeDigestToo)
{
    const std::string dataPath = getDataFilePath(name);
    // The digest file is left untouched here. After such a save, call writeDigest or read with the
    // check off, because a digest of earlier, different bytes would get the file refused.
    if (!writeDigestToo) return writeMapAtomically(context, dataPath);
    // Both new files are written before either replaces its old one: a save that fails on
    // the way (a full disk) leaves the old pair, which still matches, instead of new data
    // beside the old digest, which the next launch would refuse and empty.
    const std::string dataTemporary = dataPath + ".tmp";
    const std::string digestPath = getDigestFilePath(name);
    const std::string digestTemporary = digestPath + ".tmp";
    // On failure writeTemporary has already removed its own file, so there is nothing to clear up
    // yet.
    if (!writeTemporary(context, dataTemporary)) return false;
    // The digest must cover the exact serialised bytes, which the map in memory does not give, so
    // the temporary is read back. Its bytes stay the same when it is renamed to the real name.
    const engine::Data bytes = engine::FileUtils::getInstance()->getDataFromFile(dataTemporary);
    if (bytes.isNull() || !writeTemporary(digestOf(bytes), digestTemporary)) {
        std::remove(dataTemporary.c_str());
        return false;
    }
    // replaceWith deletes the data temporary when it fails; the digest temporary belongs to this
    // method and is removed here.
    if (!replaceWith(dataTemporary, dataPath)) {
        std::remove(digestTemporary.c_str());
        return false;
    }
    return replaceWith(digestTemporary, digestPath);
}

// Digests the data file as it now lies on disk. Changes in `context` that have not been saved are
// not covered, so save first.
bool Storage::writeDigest(const std::string& name) const
{
    const std::string path = getDataFilePath(name);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return false;
    return writeMapAtomically(digestOf(files->getDataFromFile(path)), getDigestFilePath(name));
}

bool Storage::checkDigest(const std::string& name) const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string digestPath = getDigestFilePath(name);
    if (!files->isFileExist(digestPath)) return false;
    const engine::ValueMap digest = files->getValueMapFromFile(digestPath);
    // A digest without "d0" reads as 0, which differs from 101, so it is refused before the data
    // file is even loaded.
    if (getValueIntFromContext(digest, "d0", 0) != kDigestFormat) return false;
    const engine::Data bytes = files->getDataFromFile(getDataFilePath(name));
    const StorageManager* seeds = StorageManager::getInstance();
    // Position i pairs a seed with its key, in the order digestOf uses: i = 2 compares "d3" with
    // the hash under getSeed3(). One mismatch is enough to refuse the file.
    const unsigned seedOf[4] = {seeds->getSeed1(), seeds->getSeed2(), seeds->getSeed3(), seeds->getSeed4()};
    const char* keys[4] = {"d1", "d2", "d3", "d4"};
    for (int i = 0; i < 4; ++i) {
        if (getValueIntFromContext(digest, keys[i], 0) != hashOf(bytes, seedOf[i])) return false;
    }
    return true;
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
