/*
 * Decodes an image file and puts it into the engine's shared texture cache, and takes it out again
 * on unload.
 */
#include "framework/resources/TextureLoader.h"

#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"

namespace vorn {

void TextureLoader::onLoad(const std::string& name)
{
    engine::log("load texture: %s", name.c_str());
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        engine::log("TextureLoader: texture %s not found", name.c_str());  // still counted
        return;
    }
    auto* image = new engine::Image();  // freed here either way; the texture keeps its own pixels
    // The file is read from the full path but cached under name, the key onUnload removes by. An
    // image that fails to decode is not cached, and no message is logged for it.
    if (image->initWithImageFile(path)) engine::TextureCache::getInstance()->addImage(image, name);
    image->release();
}

void TextureLoader::onUnload(const std::string& name)
{
    engine::log("unload texture: %s", name.c_str());
    engine::TextureCache::getInstance()->removeTextureForKey(name);
}

}  // namespace vorn
