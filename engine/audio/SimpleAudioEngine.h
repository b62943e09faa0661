// The simple audio engine: short effects by unsigned id and one background music track.
// Main thread only. Files are found through the engine's search paths; effects are decoded
// once and kept until unloaded, music is streamed from its file.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ChunkCache.h"

namespace engine {

struct Music;

class SimpleAudioEngine : public VoiceOwner {
public:
    static SimpleAudioEngine* getInstance();
    // Stops everything this engine plays and frees its data; the instance stays usable.
    static void end();

    // Effects. Ids are never 0; 0 means the effect could not be played (logged).
    void preloadEffect(const std::string& path);
    // Stops the effect's voices, then frees its decoded data.
    void unloadEffect(const std::string& path);
    // `pitch` 1 plays as recorded (0.25..4), `pan` -1 left .. 1 right, `gain` 0..1 scales
    // the effects volume.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // True while the effect sounds (not paused, not ended or stopped).
    bool isEffectPlaying(unsigned id);
    bool isEffectPaused(unsigned id);
    // 0..1 (clamped), applied to every effect, those already playing included.
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // Background music: one track at a time.
    void preloadBackgroundMusic(const std::string& path);
    // Replaces any music playing. `loop` repeats it until stopped.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // `releaseData` also frees the track's loaded data.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while the music sounds (not paused, not ended or stopped).
    bool isBackgroundMusicPlaying();
    bool isBackgroundMusicPaused();
    // The name the current music was started with (as passed to playBackgroundMusic),
    // while it plays or is paused; empty otherwise.
    std::string getPlayingMusicFile();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    void onVoiceFinished(unsigned id) override;
    void onDeviceClosing() override;

private:
    struct Effect {
        std::string fullPath;
        float gain = 1.0f;
        bool paused = false;
        std::string name;  // as passed to playEffect
    };

    SimpleAudioEngine();
    ~SimpleAudioEngine() override;
    // Opens the device and delivers pending notifications; false when there is no output.
    bool ready();
    // Whether a music track is current; forgets it once it has ended by itself.
    bool musicActive();
    Music* loadMusic(const std::string& fullPath);
    void releaseAll();

    ChunkCache effects_;
    std::unordered_map<unsigned, Effect> playing_;  // ids of live voices (sounding or paused)
    float effectsVolume_ = 1.0f;

    std::unordered_map<std::string, Music*> music_;  // loaded tracks by full path; owned
    std::string musicName_;  // as the caller named it; empty when no track is current
    std::string musicPath_;  // full path of the last track started, kept for its release
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
