/*
 * Plays effects and one music track while keeping its own record of what is live. Most calls go
 * through ready() first, so that voices which have ended leave playing_ before it is searched. An
 * effect goes from its resolved path through the chunk cache to a voice, whose id is the key in
 * playing_. Music goes straight to the audio output, and its end is noticed by asking in
 * musicActive(). The volume setters and releaseAll() test isOpen() instead, so they don't open a
 * device just to change or drop state.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include "engine/base/Trace.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioFile.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"

namespace engine {
SimpleAudioEngine* SimpleAudioEngine::getInstance()
{
    static SimpleAudioEngine instance;
    return &instance;
}

void SimpleAudioEngine::end()
{
    getInstance()->releaseAll();
}

SimpleAudioEngine::SimpleAudioEngine()
{
    AudioDevice::getInstance()->addOwner(this);
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    releaseAll();
    AudioDevice::getInstance()->removeOwner(this);
}

bool SimpleAudioEngine::ready()
{
    AudioDevice* device = AudioDevice::getInstance();
    if (!device->open()) {
        return false;
    }
    device->update();
    return true;
}

void SimpleAudioEngine::preloadEffect(const std::string& path)
{
    if (!ready()) {
        return;
    }
    const std::string full = resolveAudioFile(path, "effect");
    if (!full.empty()) {
        // Decodes the original pitch only; a resampled copy is still made at the first play that
        // asks for it.
        effects_.get(full);
    }
}

void SimpleAudioEngine::unloadEffect(const std::string& path)
{
    if (!ready()) {
        return;
    }
    const std::string full = resolveAudioFile(path, "effect");
    if (full.empty() || !effects_.contains(full)) {
        return;
    }
    // Voices are matched by path, not by sound pointer, so those playing a resampled copy are
    // stopped too. They must go before remove() frees the samples they read.
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (it->second.fullPath == full) {
            AudioDevice::getInstance()->stop(it->first);
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    effects_.remove(full);
}

unsigned SimpleAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                       float gain)
{
    if (!ready()) {
        return 0;
    }
    const std::string full = resolveAudioFile(path, "effect");
    if (full.empty()) {
        return 0;
    }
    Sound* sound = effects_.get(full, pitch);
    if (!sound) {
        return 0;
    }
    gain = std::clamp(gain, 0.0f, 1.0f);
    // The voice gets the product of both volumes: gain 0.5 at effects volume 0.4 starts at 0.2.
    const unsigned id =
        AudioDevice::getInstance()->play(sound, loop ? -1 : 0, gain * effectsVolume_, pan, this);
    if (id != 0) {
        // The gain is kept unscaled so that setEffectsVolume() can work out the product afresh.
        // The full path serves unloadEffect(), the caller's name the trace.
        playing_[id] = Effect{full, gain, false, path};
        if (TraceSink* t = traceSink()) t->record("sound", {{"event", "play"}, {"type", "effect"}, {"file", path}});
    }
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned id)
{
    if (!ready()) {
        return;
    }
    auto it = playing_.find(id);
    // An id that has ended or was never given out is simply not found, and a second pause does
    // nothing.
    if (it != playing_.end() && !it->second.paused) {
        AudioDevice::getInstance()->pause(id);
        it->second.paused = true;
    }
}

void SimpleAudioEngine::resumeEffect(unsigned id)
{
    if (!ready()) {
        return;
    }
    auto it = playing_.find(id);
    if (it != playing_.end() && it->second.paused) {
        AudioDevice::getInstance()->resume(id);
        it->second.paused = false;
    }
}

void SimpleAudioEngine::stopEffect(unsigned id)
{
    if (!ready()) {
        return;
    }
    auto it = playing_.find(id);
    if (it != playing_.end()) {
        AudioDevice::getInstance()->stop(id);
        if (TraceSink* t = traceSink()) t->record("sound", {{"event", "stop"}, {"type", "effect"}, {"file", it->second.name}});
        playing_.erase(it);
    }
}

void SimpleAudioEngine::pauseAllEffects()
{
    if (!ready()) {
        return;
    }
    for (auto& item : playing_) {
        if (!item.second.paused) {
            AudioDevice::getInstance()->pause(item.first);
            item.second.paused = true;
        }
    }
}

void SimpleAudioEngine::resumeAllEffects()
{
    if (!ready()) {
        return;
    }
    // Nothing records which call paused an effect, so one paused alone by pauseEffect() resumes
    // here as well.
    for (auto& item : playing_) {
        if (item.second.paused) {
            AudioDevice::getInstance()->resume(item.first);
            item.second.paused = false;
        }
    }
}

void SimpleAudioEngine::stopAllEffects()
{
    if (!ready()) {
        return;
    }
    for (const auto& item : playing_) {
        AudioDevice::getInstance()->stop(item.first);
        if (TraceSink* t = traceSink()) t->record("sound", {{"event", "stop"}, {"type", "effect"}, {"file", item.second.name}});
    }
    playing_.clear();
}

bool SimpleAudioEngine::isEffectPlaying(unsigned id)
{
    if (!ready()) {
        return false;
    }
    auto it = playing_.find(id);
    return it != playing_.end() && !it->second.paused;
}

bool SimpleAudioEngine::isEffectPaused(unsigned id)
{
    if (!ready()) {
        return false;
    }
    auto it = playing_.find(id);
    return it != playing_.end() && it->second.paused;
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // With the device closed there are no voices to adjust; the stored volume applies from the
    // next playEffect().
    if (!AudioDevice::getInstance()->isOpen()) {
        return;
    }
    for (const auto& item : playing_) {
        // Starts from the effect's own gain, so repeated changes don't add up: gain 0.5 gives 0.1
        // at volume 0.2, and 0.5 again at volume 1.
        AudioDevice::getInstance()->setVolume(item.first, item.second.gain * effectsVolume_);
    }
}

void SimpleAudioEngine::onVoiceFinished(unsigned id)
{
    // Erasing an id that a stop has already taken out is harmless.
    playing_.erase(id);
}

Music* SimpleAudioEngine::loadMusic(const std::string& fullPath)
{
    // One handle per path, shared by preloading and playing. A failed load is not stored, so the
    // next call tries the file again.
    auto it = music_.find(fullPath);
    if (it != music_.end()) {
        return it->second;
    }
    Music* music = audioOutput().loadMusic(fullPath);
    if (!music) {
        engine::log("audio: cannot decode music %s: %s", fullPath.c_str(), audioOutput().lastError().c_str());
        return nullptr;
    }
    music_.emplace(fullPath, music);
    return music;
}

bool SimpleAudioEngine::musicActive()
{
    if (musicName_.empty()) {
        return false;
    }
    // A paused track still counts as playing for the mixer, so a pause is not mistaken for the
    // end. musicPath_ stays set, which lets stopBackgroundMusic(true) free a track that has
    // already ended.
    if (!audioOutput().musicPlaying()) {
        musicName_.clear();  // ended by itself
        musicPaused_ = false;
        return false;
    }
    return true;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path)
{
    if (!ready()) {
        return;
    }
    const std::string full = resolveAudioFile(path, "music");
    if (!full.empty()) {
        loadMusic(full);
    }
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    if (!ready()) {
        return;
    }
    const std::string full = resolveAudioFile(path, "music");
    if (full.empty()) {
        return;
    }
    Music* music = loadMusic(full);
    if (!music) {
        return;
    }
    AudioOutput& output = audioOutput();
    // Set before the start so the track begins at the right level; this also brings in a volume
    // chosen while the device was closed.
    output.setMusicVolume(musicVolume_);
    // Plays once with 1; -1 repeats until halted. Any current track is halted first.
    if (!output.playMusic(music, loop ? -1 : 1)) {
        engine::log("audio: cannot play music %s: %s", full.c_str(), output.lastError().c_str());
        // musicPath_ is left alone here and still names the last track that did start.
        musicName_.clear();
        musicPaused_ = false;
        return;
    }
    musicName_ = path;
    musicPath_ = full;
    musicPaused_ = false;
    if (TraceSink* t = traceSink()) t->record("sound", {{"event", "play"}, {"type", "music"}, {"file", path}});
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    if (!ready()) {
        return;
    }
    // Halted before its data is freed below.
    audioOutput().haltMusic();
    if (TraceSink* t = traceSink(); t && !musicName_.empty()) t->record("sound", {{"event", "stop"}, {"type", "music"}, {"file", musicName_}});
    if (releaseData) {
        // An empty musicPath_ finds nothing, since tracks are stored only under non-empty paths.
        auto it = music_.find(musicPath_);
        if (it != music_.end()) {
            audioOutput().freeMusic(it->second);
            music_.erase(it);
        }
        musicPath_.clear();
    }
    musicName_.clear();
    musicPaused_ = false;
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    // The order matters: ready() opens the device that musicActive() asks about, and musicActive()
    // clears musicPaused_ if the track has ended, so the flag is read last.
    if (ready() && musicActive() && !musicPaused_) {
        audioOutput().pauseMusic();
        musicPaused_ = true;
    }
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    if (ready() && musicActive() && musicPaused_) {
        audioOutput().resumeMusic();
        musicPaused_ = false;
    }
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return ready() && musicActive() && !musicPaused_;
}

bool SimpleAudioEngine::isBackgroundMusicPaused()
{
    return ready() && musicActive() && musicPaused_;
}

std::string SimpleAudioEngine::getPlayingMusicFile()
{
    if (ready() && musicActive()) {
        return musicName_;
    }
    return {};
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice::getInstance()->isOpen()) {
        audioOutput().setMusicVolume(musicVolume_);
    }
}

void SimpleAudioEngine::releaseAll()
{
    // Voices and music are stopped before the data they play from is freed. Both volumes are kept,
    // so the instance carries on with the same settings if it is used again.
    AudioDevice* device = AudioDevice::getInstance();
    if (device->isOpen()) {
        for (const auto& item : playing_) {
            device->stop(item.first);
        }
        audioOutput().haltMusic();
    }
    playing_.clear();
    effects_.clear();
    for (auto& item : music_) {
        audioOutput().freeMusic(item.second);
    }
    music_.clear();
    musicName_.clear();
    musicPath_.clear();
    musicPaused_ = false;
}

void SimpleAudioEngine::onDeviceClosing()
{
    // Loaded data does not outlive the open device; later plays decode and load their files again.
    releaseAll();
}

}  // namespace engine
