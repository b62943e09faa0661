// ImageSprite: a node that shows a picture downloaded from an address, cached on disk in
// the writable path. The cache file is "ImageSprite_" followed by a hash of the address
// (an address holds "/", ".." and ":", so it never becomes part of a path). When the
// picture is shown the node dispatches the custom event "completed" with itself as user
// data: at once from a cached file, or when the download arrives. A failed download
// leaves the node empty and sends nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class ImageSprite : public engine::Node {
public:
    static const std::string COMPLETED;

    // Autoreleased, or null when the node cannot be initialised.
    static ImageSprite* createWithUrl(const std::string& address);

    bool initWithUrl(const std::string& address);

    // The cache file of an address.
    static std::string cachePathFor(const std::string& address);

    engine::Sprite* getSprite() const { return sprite; }
    const std::string& getCachePath() const { return cachePath; }

private:
    // The cached picture, read plain (never with the data-file key); null when unreadable.
    engine::Sprite* spriteFromCache() const;
    void load(const std::string& address);
    // A successful download's body: decoded, cached on disk and in the texture cache, shown.
    void showDownload(const std::vector<char>& body);
    void showSprite(engine::Sprite* made);

    engine::Sprite* sprite = nullptr;  // a child once the picture is there
    std::string url;
    std::string textureKey;
    std::string cachePath;
};
