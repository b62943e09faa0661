/*
 * Keeps textures by key, one owned reference each, and loads missing ones either in place or
 * through a worker thread. An asynchronous request parks its callback in waiting_ and puts a
 * Request on queue_; workerLoop() reads and decodes the file, then posts deliver() to the main
 * thread, which makes the texture and runs the callbacks. mutex_ guards textures_, queueMutex_
 * guards queue_ and stopping_, and waiting_ has no lock, so it must stay on the main thread.
 * generation_ marks which reset period a request belongs to.
 */
#include "engine/cache/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

// The worker reads through the file system itself: FileUtils stays on the main thread.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::string error;
    return fileSystem().read(path, bytes, error) == FileSystem::Read::Whole;
}

// Deleter for the shared_ptr in workerLoop(): an Image is reference counted, so it must be
// released rather than deleted.
void releaseImage(Image* image)
{
    if (image) image->release();
}

}  // namespace

TextureCache* TextureCache::getInstance()
{
    static TextureCache instance;
    static bool hooked = false;
    if (!hooked) {
        // The flag keeps the hook to a single registration; a second one would repeat the purge on
        // each reset.
        hooked = true;
        Director::getInstance()->addPurgeHook([] {
            // A reset drops loads in flight with their callbacks; a plain
            // removeAllTextures() lets them finish, or their callers would wait forever.
            ++instance.generation_;
            instance.unbindAllImageAsync();
            instance.removeAllTextures();
        });
    }
    return &instance;
}

TextureCache::~TextureCache()
{
    {
        // stopping_ changes under the queue lock so the worker cannot check it, miss the notify
        // and then sleep for good.
        std::lock_guard<std::mutex> lock(queueMutex_);
        stopping_ = true;
        queue_.clear();
    }
    queueReady_.notify_all();
    // The join comes before the textures go and before the members the worker uses are destroyed.
    // A decode in progress is finished first.
    if (worker_.joinable()) worker_.join();
    removeAllTextures();
}

std::string TextureCache::resolveKey(const std::string& key) const
{
    return FileUtils::getInstance()->fullPathForFilename(key);
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        log("TextureCache: empty image path");
        return nullptr;
    }
    std::string fullPath = resolveKey(path);
    if (fullPath.empty()) {
        log("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    {
        // The lock ends with this block because the other addImage() takes the same non-recursive
        // mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = textures_.find(fullPath);
        if (it != textures_.end()) return it->second;
    }
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath)) texture = addImage(image, fullPath);
    // Drops the reference from new whether or not decoding worked; texture stays null if it did
    // not.
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (!image || key.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = textures_.find(key);
    // Another load may have cached this key while the image was being decoded. The first texture
    // wins and the image goes unused, so pointers already handed out stay valid.
    if (it != textures_.end()) return it->second;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture || !texture->initWithImage(image)) {
        log("TextureCache: cannot make a texture for %s", key.c_str());
        if (texture) texture->release();
        return nullptr;
    }
    // There is no extra retain: the reference that came with new becomes the cache's own, and the
    // caller gets a borrowed pointer.
    textures_.emplace(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback)
{
    std::string fullPath = path.empty() ? std::string() : resolveKey(path);
    if (fullPath.empty()) {
        // Still a delivery, so callers counting completions are not left waiting.
        log("TextureCache: image not found: %s", path.c_str());
        std::function<void(Texture2D*)> failed = std::move(callback);
        if (failed) {
            Director::getInstance()->getScheduler()->performFunctionInMainThread([failed] { failed(nullptr); });
        }
        return;
    }
    if (Texture2D* cached = getTextureForKey(fullPath)) {
        if (callback) callback(cached);
        return;
    }
    // An entry here means a decode is already on its way. Three calls for one file before it
    // arrives give one Request and three callbacks, run in the order they were added.
    auto pending = waiting_.find(fullPath);
    if (pending != waiting_.end()) {
        pending->second.push_back(std::move(callback));
        return;
    }
    waiting_[fullPath].push_back(std::move(callback));
    FileUtils* files = FileUtils::getInstance();
    // The key is copied here, on the main thread, because the worker must not call FileUtils. It
    // stays empty when the key flag is off.
    Request request{fullPath, files->getKeyFlag() ? files->getKey() : std::string(), generation_};
    startWorker();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(std::move(request));
    }
    queueReady_.notify_one();
}

void TextureCache::startWorker()
{
    // The thread starts with the first load that needs it and stays joinable until the destructor
    // joins it, so later calls do nothing.
    if (!worker_.joinable()) worker_ = std::thread(&TextureCache::workerLoop, this);
}

void TextureCache::workerLoop()
{
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over requests still queued. The lock is released at the end of this
            // block, so reading and decoding do not hold up addImageAsync().
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Stays null when reading or decoding fails. It is posted all the same, so the waiting
        // callbacks hear null.
        std::shared_ptr<Image> decoded;
        std::vector<std::uint8_t> bytes;
        if (!readWholeFile(request.fullPath, bytes)) {
            log("TextureCache: cannot read %s", request.fullPath.c_str());
        } else {
            auto* image = new (std::nothrow) Image();
            if (image && image->initWithFileData(bytes.data(), bytes.size(), request.unscrambleKey,
                                                 request.fullPath)) {
                // Shared ownership lets the posted function be copied, as std::function requires,
                // and frees the image with the last copy.
                decoded.reset(image, releaseImage);
            } else if (image) {
                image->release();
            }
        }
        std::string path = request.fullPath;
        std::uint64_t generation = request.generation;
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [this, path, decoded, generation] { deliver(path, decoded, generation); });
    }
}

void TextureCache::deliver(const std::string& fullPath, std::shared_ptr<Image> image, std::uint64_t generation)
{
    // A request made in generation 1 that arrives after a reset raised the counter to 2 is dropped
    // here, before it can put a texture into the emptied cache.
    if (generation != generation_) return;
    Texture2D* texture = image ? addImage(image.get(), fullPath) : nullptr;
    auto it = waiting_.find(fullPath);
    // The entry is gone when the callbacks were unbound, or when an earlier delivery for the same
    // path served them. The texture is cached by now either way.
    if (it == waiting_.end()) return;
    // The callbacks are taken out and the entry erased before any runs, since a callback may call
    // addImageAsync() or an unbind and change waiting_ during the loop.
    std::vector<std::function<void(Texture2D*)>> callbacks = std::move(it->second);
    waiting_.erase(it);
    for (auto& callback : callbacks) {
        if (callback) callback(texture);
    }
}

void TextureCache::unbindImageAsync(const std::string& path)
{
    std::string fullPath = resolveKey(path);
    // Entries are stored under the resolved path; the raw path is only the fallback when nothing
    // resolves.
    waiting_.erase(fullPath.empty() ? path : fullPath);
}

void TextureCache::unbindAllImageAsync()
{
    waiting_.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = textures_.find(key);
        if (it != textures_.end()) return it->second;
    }
    std::string fullPath = resolveKey(key);
    // A key that resolves to itself was already looked up above.
    if (fullPath.empty() || fullPath == key) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = textures_.find(fullPath);
    return it != textures_.end() ? it->second : nullptr;
}

std::string TextureCache::getTextureKey(const Texture2D* texture) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : textures_) {
        if (entry.second == texture) return entry.first;
    }
    return std::string();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    Texture2D* removed = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            if (it->second == texture) {
                removed = it->second;
                textures_.erase(it);
                break;
            }
        }
    }
    // Released after the lock is dropped, so a texture's destruction does not run while mutex_ is
    // held.
    if (removed) removed->release();
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    Texture2D* texture = getTextureForKey(key);
    removeTexture(texture);
}

void TextureCache::removeUnusedTextures()
{
    std::vector<Texture2D*> unused;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = textures_.begin(); it != textures_.end();) {
            // A count of 1 is the cache's own reference, so nobody else holds the texture.
            if (it->second->getReferenceCount() == 1) {
                unused.push_back(it->second);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Texture2D* texture : unused) texture->release();
}

void TextureCache::removeAllTextures()
{
    std::unordered_map<std::string, Texture2D*> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap empties the cache in one step under the lock, leaving the releases to run
        // outside it.
        all.swap(textures_);
    }
    for (auto& entry : all) entry.second->release();
}

std::size_t TextureCache::getTextureCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return textures_.size();
}

void TextureCache::setTextureKey(std::uint32_t part, int index)
{
    if (index < 0 || index > 3) {
        log("TextureCache: texture key index %d out of range", index);
        return;
    }
    getInstance()->textureKey_[static_cast<std::size_t>(index)] = part;
}

std::uint32_t TextureCache::getTextureKeyPart(int index)
{
    if (index < 0 || index > 3) return 0;
    return getInstance()->textureKey_[static_cast<std::size_t>(index)];
}

}  // namespace engine
