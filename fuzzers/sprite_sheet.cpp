// Sprite sheets: the input is a sheet's property list, loaded both ways the cache takes
// one: from the file (its metadata may name a texture file, a small PNG lies there) and
// from the already read dictionary with a texture given. The frames are dropped again.
#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

namespace {
engine::Texture2D* sTexture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    const std::uint8_t pixels[4 * 4 * 4] = {255};
    engine::Image image;
    image.initWithRawData(pixels, 4, 4, true);
    image.saveToFile(fuzz::scratchDir() + "sheet.png");
    sTexture = new engine::Texture2D();
    sTexture->initWithImage(&image);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeScratch("sheet.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheet.plist");
    cache->removeSpriteFramesFromFile("sheet.plist");

    const engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile("sheet.plist");
    cache->addSpriteFramesWithDictionary(map, sTexture, "dict.plist");
    cache->removeSpriteFramesFromFile("dict.plist");
    cache->removeUnusedSpriteFrames();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
