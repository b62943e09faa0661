// vorn::ImageManager: counted preloading and release of textures and sprite sheets in the
// engine's caches: common items that stay loaded and named sets (normally one per scene).
// The one-text sprite-frame forms use the texture the sheet names. No alias lookup.
//
// Not a singleton: whoever needs one makes it and owns it (a scene, or the application).
// What it loads lives in the engine's caches. Main thread only.
#pragma once

#include "framework/Noncopyable.h"
#include "framework/resources/SpriteFameLoader.h"
#include "framework/resources/TextureLoader.h"

namespace vorn {

class ImageManager : private noncopyable {
public:
    void addCommonTexture(const char* name);
    void addCommonSpriteFrame(const char* sheet, const char* texture);
    void addCommonSpriteFrame(const char* sheet);
    void addTexture(const char* key, const char* name);
    void addSpriteFrame(const char* key, const char* sheet, const char* texture);
    void addSpriteFrame(const char* key, const char* sheet);

    // One reference of one texture or sheet.
    void loadTexture(const char* name);
    void loadSpriteFrame(const char* sheet, const char* texture);
    void loadSpriteFrame(const char* sheet);
    // Releases the whole texture set `key`.
    void unloadTexture(const char* key);
    // Takes back one reference of one sheet.
    void unloadSpriteFrame(const char* sheet, const char* texture);
    void unloadSpriteFrame(const char* sheet);

    // Sheets first, then textures, in each of these.
    void prepare();
    void load(const char* key, bool remember);
    void unload(const char* key);

    SpriteFameLoader& getSpriteFrameLoader() { return spriteFrameLoader_; }
    TextureLoader& getTextureLoader() { return textureLoader_; }

private:
    SpriteFameLoader spriteFrameLoader_;
    TextureLoader textureLoader_;
};

}  // namespace vorn
