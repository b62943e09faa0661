/*
 * Keeps one map entry per live sound id and forwards work to the shared AudioDevice, whose voice
 * ids serve as the sound ids. Most static functions call ready() first, which opens the device if
 * needed and delivers pending ends, and only then look up the id, since that delivery can erase
 * entries. When a voice ends by itself, the device calls onVoiceFinished(), which erases the entry
 * and defers the user's callback to a frame. Decoded samples belong to the cache, so voices are
 * stopped before their samples are removed.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/ChunkCache.h"
#include "engine/base/Trace.h"

namespace engine {
namespace {

using FinishCallback = std::function<void(int, const std::string&)>;

// The state behind AudioEngine's static functions: live ids and the decoded files.
class IdPlayer : public VoiceOwner {
public:
    // Inside IdPlayer this name hides engine::Sound, the decoded samples, which is why play()
    // spells that one out in full.
    struct Sound {
        std::string path;      // as passed to play2d
        std::string fullPath;  // the cache key
        float volume = 1.0f;
        bool paused = false;
        FinishCallback onFinish;
    };

    static IdPlayer& get()
    {
        static IdPlayer player;
        return player;
    }

    // Opens the device and delivers pending notifications; false when there is no output.
    bool ready()
    {
        AudioDevice* device = AudioDevice::getInstance();
        if (!device->open()) {
            return false;
        }
        // May erase entries from sounds_ through onVoiceFinished(), so a pointer from find() must
        // be fetched after this call, not before.
        device->update();
        return true;
    }

    Sound* find(int id)
    {
        auto it = sounds_.find(id);
        return it == sounds_.end() ? nullptr : &it->second;
    }

    int play(const std::string& path, bool loop, float volume)
    {
        if (!ready()) {
            return AudioEngine::INVALID_AUDIO_ID;
        }
        const std::string full = resolveAudioFile(path, "sound");
        if (full.empty()) {
            return AudioEngine::INVALID_AUDIO_ID;
        }
        engine::Sound* samples = cache_.get(full);
        if (!samples) {
            return AudioEngine::INVALID_AUDIO_ID;
        }
        volume = std::clamp(volume, 0.0f, 1.0f);
        // -1 repeats forever and 0 plays once. The samples stay owned by cache_, and the device
        // only borrows them.
        const unsigned id = AudioDevice::getInstance()->play(samples, loop ? -1 : 0, volume, 0.0f, this);
        if (id == 0) {
            return AudioEngine::INVALID_AUDIO_ID;
        }
        // Adding the entry after the start loses no early end: ends are delivered by update() on
        // this same thread.
        sounds_[static_cast<int>(id)] = Sound{path, full, volume, false, {}};
        if (TraceSink* t = traceSink()) t->record("sound", {{"event", "play"}, {"type", "sound"}, {"file", path}});
        return static_cast<int>(id);
    }

    void stop(int id)
    {
        auto it = sounds_.find(id);
        if (it != sounds_.end()) {
            // The device does not report stopped voices, so the entry is erased here and its
            // finish callback is dropped with it.
            AudioDevice::getInstance()->stop(static_cast<unsigned>(id));
            if (TraceSink* t = traceSink()) t->record("sound", {{"event", "stop"}, {"type", "sound"}, {"file", it->second.path}});
            sounds_.erase(it);
        }
    }

    void stopAll()
    {
        for (const auto& item : sounds_) {
            AudioDevice::getInstance()->stop(static_cast<unsigned>(item.first));
            if (TraceSink* t = traceSink()) t->record("sound", {{"event", "stop"}, {"type", "sound"}, {"file", item.second.path}});
        }
        sounds_.clear();
    }

    void stopFile(const std::string& fullPath)
    {
        for (auto it = sounds_.begin(); it != sounds_.end();) {
            if (it->second.fullPath == fullPath) {
                AudioDevice::getInstance()->stop(static_cast<unsigned>(it->first));
                // erase() returns the next element, so the loop steps forward only when nothing
                // was removed.
                it = sounds_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void uncache(const std::string& path)
    {
        const std::string full = resolveAudioFile(path, "sound");
        if (!full.empty() && cache_.contains(full)) {
            // Voices still read the cached samples, so they must stop before the samples are
            // removed.
            stopFile(full);
            cache_.remove(full);
        }
    }

    // Does not go through ready(), so cleaning up never opens a device.
    void releaseAll()
    {
        // While the device is closing it still reports open, so voices are stopped before cache_
        // lets go of their samples.
        if (AudioDevice::getInstance()->isOpen()) {
            stopAll();
        }
        sounds_.clear();
        cache_.clear();
    }

    void onVoiceFinished(unsigned voice) override
    {
        const int id = static_cast<int>(voice);
        auto it = sounds_.find(id);
        if (it == sounds_.end()) {
            return;
        }
        // Callback and path are moved out because erase() destroys the entry. By the time the
        // deferred callback runs, the id is no longer live, so getState() on it gives Error.
        FinishCallback callback = std::move(it->second.onFinish);
        std::string path = std::move(it->second.path);
        sounds_.erase(it);
        if (callback) {
            AudioDevice::getInstance()->defer(
                [callback = std::move(callback), id, path = std::move(path)] { callback(id, path); });
        }
    }

    void onDeviceClosing() override { releaseAll(); }

private:
    // Calling getInstance() here completes the device's construction before this object's, so at
    // exit the player is destroyed first and its destructor can still use the device.
    IdPlayer() { AudioDevice::getInstance()->addOwner(this); }
    ~IdPlayer() override
    {
        releaseAll();
        AudioDevice::getInstance()->removeOwner(this);
    }

    std::unordered_map<int, Sound> sounds_;  // live ids (sounding or paused)
    ChunkCache cache_;
};

}  // namespace

int AudioEngine::play2d(const std::string& path, bool loop, float volume)
{
    return IdPlayer::get().play(path, loop, volume);
}

void AudioEngine::stop(int id)
{
    // Pending ends are delivered first, so a sound that already finished still gets its callback
    // even if stop() is called before the next frame.
    if (IdPlayer::get().ready()) {
        IdPlayer::get().stop(id);
    }
}

void AudioEngine::stopAll()
{
    if (IdPlayer::get().ready()) {
        IdPlayer::get().stopAll();
    }
}

void AudioEngine::pause(int id)
{
    IdPlayer& player = IdPlayer::get();
    if (!player.ready()) {
        return;
    }
    // The flag makes a repeated pause a no-op and is what getState() reports.
    if (IdPlayer::Sound* sound = player.find(id); sound && !sound->paused) {
        AudioDevice::getInstance()->pause(static_cast<unsigned>(id));
        sound->paused = true;
    }
}

void AudioEngine::resume(int id)
{
    IdPlayer& player = IdPlayer::get();
    if (!player.ready()) {
        return;
    }
    if (IdPlayer::Sound* sound = player.find(id); sound && sound->paused) {
        AudioDevice::getInstance()->resume(static_cast<unsigned>(id));
        sound->paused = false;
    }
}

// Error also covers the case where no device could be opened.
AudioState AudioEngine::getState(int id)
{
    IdPlayer& player = IdPlayer::get();
    if (!player.ready()) {
        return AudioState::Error;
    }
    const IdPlayer::Sound* sound = player.find(id);
    if (!sound) {
        return AudioState::Error;
    }
    return sound->paused ? AudioState::Paused : AudioState::Playing;
}

void AudioEngine::uncache(const std::string& path)
{
    if (IdPlayer::get().ready()) {
        IdPlayer::get().uncache(path);
    }
}

void AudioEngine::uncacheAll()
{
    IdPlayer::get().releaseAll();
}

void AudioEngine::setVolume(int id, float volume)
{
    IdPlayer& player = IdPlayer::get();
    if (!player.ready()) {
        return;
    }
    if (IdPlayer::Sound* sound = player.find(id)) {
        // Stores the clamped value, so 1.7 is kept as 1.0; getVolume() returns this copy, not the
        // mixer's level.
        sound->volume = std::clamp(volume, 0.0f, 1.0f);
        AudioDevice::getInstance()->setVolume(static_cast<unsigned>(id), sound->volume);
    }
}

float AudioEngine::getVolume(int id)
{
    IdPlayer& player = IdPlayer::get();
    if (!player.ready()) {
        return 0.0f;
    }
    const IdPlayer::Sound* sound = player.find(id);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::setFinishCallback(int id, const std::function<void(int, const std::string&)>& callback)
{
    IdPlayer& player = IdPlayer::get();
    if (!player.ready()) {
        return;
    }
    // An id that has already ended is ignored, so a callback set too late is never called.
    if (IdPlayer::Sound* sound = player.find(id)) {
        sound->onFinish = callback;
    }
}

// The player and its registration with the device remain, so a later play2d() works and decodes
// its file anew.
void AudioEngine::end()
{
    IdPlayer::get().releaseAll();
}

}  // namespace engine
