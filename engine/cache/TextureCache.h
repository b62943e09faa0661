// TextureCache: textures by key (the full path for files). Loads synchronously or on a
// worker thread that only decodes; textures are made and callbacks run on the main thread.
// The maps are guarded so a worker may look textures up (sprite sheets parsed off the main
// thread find their textures here); textures the cache makes are never autoreleased.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file (resolved through FileUtils), loading it when not
    // cached. Null (and a log line) when the file is missing or does not decode.
    Texture2D* addImage(const std::string& path);
    // Adds a texture made from image under key (or returns the one cached under key).
    Texture2D* addImage(Image* image, const std::string& key);
    // Decodes on the worker thread; callback runs on the main thread with the texture, or
    // with null when the file is missing or broken. Requests for one file share the decode.
    // A cached texture is handed back at once, from this call.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Drops the callbacks still waiting for path (the texture is still cached when it arrives).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    // By key, or by the full path the key resolves to; null when not cached.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a texture is cached under, or empty.
    std::string getTextureKey(const Texture2D* texture) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Removes textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const;

    // The 128-bit key for encrypted textures, in four 32-bit parts (index 0..3). Kept for
    // the textures that need it; no plain PNG or JPEG does.
    static void setTextureKey(std::uint32_t part, int index);
    static std::uint32_t getTextureKeyPart(int index);

    ~TextureCache();

private:
    struct Request {
        std::string fullPath;
        std::string unscrambleKey;  // empty: plain file
        std::uint64_t generation;
    };

    TextureCache() = default;
    std::string resolveKey(const std::string& key) const;
    void startWorker();
    void workerLoop();
    void deliver(const std::string& fullPath, std::shared_ptr<Image> image, std::uint64_t generation);

    mutable std::mutex mutex_;  // guards textures_
    std::unordered_map<std::string, Texture2D*> textures_;  // one reference each

    // Async state: callbacks are main-thread only; the request queue is shared.
    std::unordered_map<std::string, std::vector<std::function<void(Texture2D*)>>> waiting_;
    std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread worker_;
    std::uint64_t generation_ = 1;  // bumped by the director's reset: late decodes are dropped

    std::array<std::uint32_t, 4> textureKey_{};
};

}  // namespace engine
