// SpriteFrameCache: sprite frames by name, filled from sprite-sheet property lists (a
// "frames" dictionary and a "metadata" dictionary naming the texture). Remembers which
// sheet each frame came from so a sheet's frames can be removed together. Guarded by a
// mutex: a loading worker may add sheets whose textures are already cached.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Frames of the sheet, with the texture its metadata names (relative to the plist),
    // or the plist's name with ".png" when it names none. Loading a sheet twice does nothing.
    // False (and a log line) when the plist or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture of the given image file.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames from an already read sheet dictionary.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                       const std::string& sheetName);
    // Retains frame under name (replacing an earlier frame of that name).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // The frame, or null when there is none of that name. Not retained for the caller.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that came from that sheet.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Removes frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const;

    ~SpriteFrameCache();

private:
    SpriteFrameCache() = default;
    std::string sheetKey(const std::string& plist) const;
    void eraseLocked(const std::string& name);

    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::string, SpriteFrame*> frames_;  // one reference each
    std::unordered_map<std::string, std::string> frameSheet_;  // frame name -> sheet key
    std::unordered_set<std::string> loadedSheets_;
};

}  // namespace engine
