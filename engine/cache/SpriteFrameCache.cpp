/*
 * Reads sprite sheets and keeps the frames cut from their textures by name. A load turns the
 * sheet's name into a key, reads its dictionary, obtains the texture and ends in
 * addSpriteFramesWithDictionary(), which parses the entries and stores a frame for each usable
 * one. One mutex guards three tables: the frames, the sheet each came from and the sheets already
 * loaded. The cache owns one reference to each stored frame and drops it when the name is replaced
 * or removed.
 */
#include "engine/cache/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// Every number in a sheet string such as "{{12,0},{64,32}}" or "{-1.5,2}", in order.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or dot looks like a number's start but strtof consumes nothing. Stepping
            // over it keeps the loop from standing still.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

bool rectFrom(const Value& value, Rect& out)
{
    std::vector<float> n = numbersIn(value.asString());
    // Too few numbers leave out untouched; extra ones are ignored.
    if (n.size() < 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

Vec2 pointFrom(const Value& value)
{
    std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeFrom(const Value& value)
{
    std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size::ZERO;
}

// Returns a pointer into the map, or null when the key is absent; it must not outlive the map.
const Value* member(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

float floatMember(const ValueMap& map, const char* key)
{
    const Value* v = member(map, key);
    return v ? v->asFloat() : 0.0f;
}

// One frame entry of any of the sheet formats 0 to 3 (pixels). False when it has no rect.
bool parseFrame(const ValueMap& entry, int format, Rect& rect, bool& rotated, Vec2& offset, Size& original)
{
    rotated = false;
    // Format 0 spells out each number under its own key and has no rotation flag, so rotated stays
    // false.
    if (format == 0) {
        rect = Rect(floatMember(entry, "x"), floatMember(entry, "y"), floatMember(entry, "width"),
                    floatMember(entry, "height"));
        offset = Vec2(floatMember(entry, "offsetX"), floatMember(entry, "offsetY"));
        original = Size(floatMember(entry, "originalWidth"), floatMember(entry, "originalHeight"));
        // Without a usable original size the frame counts as untrimmed and its rect's size is
        // taken.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        // Missing keys read as 0, so an empty size is how a missing rect shows up in this format.
        return rect.size.width > 0 && rect.size.height > 0;
    }
    // Formats 1 and 2 are read with the same keys; only format 3 renames them.
    const char* rectKey = format == 3 ? "textureRect" : "frame";
    const char* offsetKey = format == 3 ? "spriteOffset" : "offset";
    const char* sizeKey = format == 3 ? "spriteSourceSize" : "sourceSize";
    const char* rotatedKey = format == 3 ? "textureRotated" : "rotated";
    const Value* r = member(entry, rectKey);
    if (!r || !rectFrom(*r, rect)) return false;
    // Optional members leave the caller's defaults in place when absent, so offset and original
    // must come in initialized.
    if (const Value* v = member(entry, offsetKey)) offset = pointFrom(*v);
    if (const Value* v = member(entry, sizeKey)) original = sizeFrom(*v);
    if (const Value* v = member(entry, rotatedKey)) rotated = v->asBool();
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    return true;
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    // Keeps the slash so that a file name can be appended directly: "ui/menu.plist" gives "ui/". A
    // bare file name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache instance;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Registered once, on first use, so that a director purge also drops the frames.
        Director::getInstance()->addPurgeHook([] { instance.removeSpriteFrames(); });
    }
    return &instance;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const
{
    // Resolving to the full path lets different spellings of one sheet share a key. A name that
    // cannot be found serves as its own key.
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    std::string key = sheetKey(plist);
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(key);
    if (dictionary.empty()) {
        log("SpriteFrameCache: cannot read sprite sheet %s", plist.c_str());
        return false;
    }
    std::string textureFile;
    if (const Value* metadata = member(dictionary, "metadata")) {
        const ValueMap& meta = metadata->asValueMap();
        if (const Value* name = member(meta, "textureFileName")) textureFile = name->asString();
        // The second key is consulted only when the first is absent or empty.
        if (textureFile.empty()) {
            if (const Value* name = member(meta, "realTextureFileName")) textureFile = name->asString();
        }
    }
    if (textureFile.empty()) {
        std::size_t dot = key.find_last_of('.');
        // A sheet that names no texture is paired with the image of the same name: "ui/menu.plist"
        // looks for "ui/menu.png".
        textureFile = (dot == std::string::npos ? key : key.substr(0, dot)) + ".png";
    } else if (!FileUtils::getInstance()->isAbsolutePath(textureFile)) {
        // Named relative to the sheet; fall back to the search paths.
        std::string besideSheet = directoryOf(key) + textureFile;
        if (FileUtils::getInstance()->isFileExist(besideSheet)) textureFile = besideSheet;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: no texture %s for sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dictionary, texture, key);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    // Checked before the texture is requested, so a sheet that is already loaded costs no image
    // load. The given texture is then ignored and the stored frames keep theirs.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: no texture %s for sheet %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    std::string key = sheetKey(plist);
    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(key);
    if (dictionary.empty()) {
        log("SpriteFrameCache: cannot read sprite sheet %s", plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dictionary, texture, key);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& sheetName)
{
    if (!texture) {
        log("SpriteFrameCache: no texture for sheet %s", sheetName.c_str());
        return false;
    }
    const Value* frames = member(dictionary, "frames");
    // The type is tested because asValueMap() would turn a wrong type into an empty map, and the
    // sheet would pass as loaded with no frames.
    if (!frames || frames->getType() != Value::Type::Map) {
        log("SpriteFrameCache: sheet %s has no frames", sheetName.c_str());
        return false;
    }
    // A sheet without a format entry is read as format 0.
    int format = 0;
    if (const Value* metadata = member(dictionary, "metadata")) {
        if (const Value* f = member(metadata->asValueMap(), "format")) format = f->asInt();
    }
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sheet %s has unsupported format %d", sheetName.c_str(), format);
        return false;
    }
    // Taken only after the file and texture work of the callers, and held to the end, so other
    // threads see either none of this call's frames or all of them.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const auto& entry : frames->asValueMap()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (!parseFrame(entry.second.asValueMap(), format, rect, rotated, offset, original)) {
            log("SpriteFrameCache: frame %s of %s has no rect", entry.first.c_str(), sheetName.c_str());
            // One bad entry does not fail the sheet: the others are still added and the sheet is
            // marked loaded.
            continue;
        }
        // Made with new, not create: this may run on a loading worker, away from the pool.
        auto* frame = new (std::nothrow) SpriteFrame();
        if (!frame) continue;
        if (!frame->initWithTextureInPixels(texture, rect, rotated, offset, original)) {
            // Drops the creator's reference, the only one the cache code holds on the rejected
            // frame.
            frame->release();
            continue;
        }
        // emplace() does not replace an existing key, so an older frame of this name has to go
        // first; otherwise the new frame would be neither stored nor released.
        eraseLocked(entry.first);
        // No retain is needed: the reference from new becomes the cache's own.
        frames_.emplace(entry.first, frame);
        frameSheet_[entry.first] = sheetName;
    }
    loadedSheets_.insert(sheetName);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Retained before the erase because the same frame may already be stored under this name with
    // the cache as its last owner; erasing first would destroy it.
    frame->retain();
    eraseLocked(name);
    // No sheet is recorded for a frame added this way, so removeSpriteFramesFromFile() leaves it
    // alone.
    frames_.emplace(name, frame);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    // The path is resolved before locking, so the file lookup does not hold up other threads.
    std::string key = sheetKey(plist);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return loadedSheets_.count(key) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = frames_.find(name);
    // The pointer is not retained for the caller, and the lock ends with this call. Whoever keeps
    // the frame past its removal from the cache must retain it.
    return it == frames_.end() ? nullptr : it->second;
}

// The caller must hold mutex_. The name must not refer to a key inside the tables, because it is
// used again after the first erase has destroyed that key.
void SpriteFrameCache::eraseLocked(const std::string& name)
{
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
    frameSheet_.erase(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    eraseLocked(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    std::string key = sheetKey(plist);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Names are copied out first, since eraseLocked() changes the very table this loop walks.
    std::vector<std::string> names;
    for (const auto& entry : frameSheet_) {
        if (entry.second == key) names.push_back(entry.first);
    }
    for (const std::string& name : names) eraseLocked(name);
    // Forgetting the sheet lets a later add read it again instead of returning early.
    loadedSheets_.erase(key);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& entry : frames_) {
        // Goes by the texture each frame holds, so frames added by hand are removed as well as
        // those from sheets.
        if (entry.second->getTexture() == texture) names.push_back(entry.first);
    }
    for (const std::string& name : names) eraseLocked(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& entry : frames_) {
        // A count of 1 means that only the cache's reference is left. Frames already handed to the
        // autorelease pool but not yet dropped count higher and stay.
        if (entry.second->getReferenceCount() == 1) names.push_back(entry.first);
    }
    for (const std::string& name : names) eraseLocked(name);
    // A sheet with frames gone counts as not loaded, so adding it again restores them.
    if (!names.empty()) loadedSheets_.clear();
    for (const auto& entry : frameSheet_) loadedSheets_.insert(entry.second);
}

void SpriteFrameCache::removeSpriteFrames()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Each entry holds exactly one cache reference, given back here before the tables are emptied.
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    frameSheet_.clear();
    loadedSheets_.clear();
}

std::size_t SpriteFrameCache::getSpriteFrameCount() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return frames_.size();
}

}  // namespace engine
