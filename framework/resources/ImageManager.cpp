/*
 * Filters out null names, builds the item keys and forwards to two counting loaders, one for
 * sprite sheets and one for textures. Single items and named sets share the same counts, so a
 * texture loaded once by name and once through a set stays until both references are returned.
 */
#include "framework/resources/ImageManager.h"

#include <string>

namespace vorn {
namespace {

// A null texture text means "the texture the sheet names", as the one-text forms do.
SpriteFrameInfo sheetInfo(const char* sheet, const char* texture)
{
    // Loading and unloading both build the item here, so a sheet has to be unloaded with the same
    // texture argument to reach the count it was loaded under.
    return SpriteFrameInfo{sheet, texture ? texture : ""};
}

}  // namespace

// Null names and sheets name nothing and are ignored, as null set keys are.

void ImageManager::addCommonTexture(const char* name)
{
    if (name) textureLoader_.addCommonResouce(name);
}

void ImageManager::addCommonSpriteFrame(const char* sheet, const char* texture)
{
    if (sheet) spriteFrameLoader_.addCommonResouce(sheetInfo(sheet, texture));
}

void ImageManager::addCommonSpriteFrame(const char* sheet) { addCommonSpriteFrame(sheet, nullptr); }

void ImageManager::addTexture(const char* key, const char* name)
{
    if (name) textureLoader_.addResouce(key, name);
}

void ImageManager::addSpriteFrame(const char* key, const char* sheet, const char* texture)
{
    if (sheet) spriteFrameLoader_.addResouce(key, sheetInfo(sheet, texture));
}

void ImageManager::addSpriteFrame(const char* key, const char* sheet) { addSpriteFrame(key, sheet, nullptr); }

void ImageManager::loadTexture(const char* name)
{
    // The explicit string selects the loader's single-item overload; a plain const char* would
    // also match the one that takes a set key.
    if (name) textureLoader_.load(std::string(name), 1);
}

void ImageManager::loadSpriteFrame(const char* sheet, const char* texture)
{
    if (sheet) spriteFrameLoader_.load(sheetInfo(sheet, texture), 1);
}

void ImageManager::loadSpriteFrame(const char* sheet) { loadSpriteFrame(sheet, nullptr); }

void ImageManager::unloadTexture(const char* key) { textureLoader_.unload(key); }

void ImageManager::unloadSpriteFrame(const char* sheet, const char* texture)
{
    if (sheet) spriteFrameLoader_.unload(sheetInfo(sheet, texture), 1);
}

void ImageManager::unloadSpriteFrame(const char* sheet) { unloadSpriteFrame(sheet, nullptr); }

void ImageManager::prepare()
{
    spriteFrameLoader_.prepare();
    textureLoader_.prepare();
}

void ImageManager::load(const char* key, bool remember)
{
    // A set key used for only one kind of item is fine: the other loader finds an empty set and
    // still releases its previous one.
    spriteFrameLoader_.load(key, remember);
    textureLoader_.load(key, remember);
}

void ImageManager::unload(const char* key)
{
    spriteFrameLoader_.unload(key);
    textureLoader_.unload(key);
}

}  // namespace vorn
