/*
 * Shows a picture from disk when it was fetched before, otherwise downloads it. initWithUrl
 * derives the cache path, tries spriteFromCache, and falls back to load when the file is absent or
 * cannot be decoded. A successful reply goes to showDownload, which writes the file, registers the
 * texture and makes the sprite; both ways end in showSprite, which attaches the sprite and sends
 * the event. On the cached way this happens inside createWithUrl, so a listener must be registered
 * before that call.
 */
#include "framework/online/ImageSprite.h"

#include <xxhash.h>

#include <cinttypes>
#include <cstdio>
#include <new>

#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/events/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

const std::string ImageSprite::COMPLETED = "completed";

ImageSprite* ImageSprite::createWithUrl(const std::string& address)
{
    return engine::finishCreate(new (std::nothrow) ImageSprite(),
                                [&](ImageSprite* node) { return node->initWithUrl(address); });
}

std::string ImageSprite::cachePathFor(const std::string& address)
{
    // Sixteen hex digits and the terminating zero. The padding keeps the name's length fixed, and
    // the seed of 0 must stay, or files cached earlier would no longer be found.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64,
                  static_cast<std::uint64_t>(XXH64(address.data(), address.size(), 0)));
    return engine::FileUtils::getInstance()->getWritablePath() + "ImageSprite_" + hash;
}

bool ImageSprite::initWithUrl(const std::string& address)
{
    if (!Node::init()) return false;
    url = address;
    textureKey = address;
    cachePath = cachePathFor(address);
    if (engine::FileUtils::getInstance()->isFileExist(cachePath)) {
        if (engine::Sprite* made = spriteFromCache()) {
            showSprite(made);
            return true;
        }
        engine::log("ImageSprite: the cached picture cannot be read; downloading it again");
    }
    load(address);
    return true;
}

engine::Sprite* ImageSprite::spriteFromCache() const
{
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Textures read from disk are kept under the file's path, while showDownload keeps its own
    // under the address. A later node for the same file can find the texture here and skip the
    // decode.
    engine::Texture2D* texture = textures->getTextureForKey(cachePath);
    if (!texture) {
        // The cache file is a plain picture this node wrote: read it without the key, and
        // say so with the decode (the global key flag stays as it is).
        auto* image = new engine::Image();
        if (image->initWithImageFile(cachePath, engine::Image::Unscramble::Never)) {
            texture = textures->addImage(image, cachePath);
        }
        image->release();
    }
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

void ImageSprite::load(const std::string& address)
{
    auto* request = new HttpRequest();
    request->setUrl(address);
    request->setRequestType(HttpRequest::Type::GET);
    // Kept alive until the reply, which may come after the node left its parent.
    retain();
    request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
        if (response->isSucceed()) showDownload(*response->getResponseData());
        // Pairs with the retain above, on success and failure alike. It may destroy the node, so
        // nothing that uses the node may follow it.
        release();
    });
    HttpClient::getInstance()->send(request);
    request->release();
}

void ImageSprite::showDownload(const std::vector<char>& body)
{
    auto* image = new engine::Image();
    // Bytes from memory are never unscrambled: a download is a plain picture.
    if (image->initWithImageData(reinterpret_cast<const std::uint8_t*>(body.data()), body.size())) {
        // A failed write is only logged, and the picture is still shown from memory.
        if (!image->saveToFile(cachePath)) engine::log("ImageSprite: cannot cache the picture");
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image, textureKey);
        if (engine::Sprite* made = texture ? engine::Sprite::createWithTexture(texture) : nullptr) {
            showSprite(made);
            setContentSize(made->getContentSize());
        }
    } else {
        engine::log("ImageSprite: the download is not a picture");
    }
    image->release();
}

void ImageSprite::showSprite(engine::Sprite* made)
{
    sprite = made;
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(sprite);
    // Sent after the sprite is set and attached, so a handler can already use getSprite().
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(COMPLETED, this);
}
