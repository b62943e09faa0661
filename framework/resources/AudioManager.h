// AudioManager: a self-contained audio front end beside vorn::SoundManager. It maps short
// sound names to files through an optional audio list file (JSON: {"BGM": {name: file},
// "SE": {name: file}}), gives a name without an extension the platform's preferred one,
// chooses per platform and file type between the engine's simple audio engine and its
// id-based one, and keeps eight effect channels on which a new effect replaces the last.
// Main thread only; the instance is made on first getInstance() (not thread-safe).
#pragma once

#include "engine/base/Singleton.h"

#include <map>
#include <string>

class AudioManager : public engine::Singleton<AudioManager> {
public:
    enum class AudioType : int { BGM = 0, SE = 1 };
    static constexpr int kChannelCount = 8;

    static void deleteInstance();
    virtual ~AudioManager() = default;

    virtual std::string getAudioListFile() const { return audioListFile_; }
    virtual void setAudioListFile(std::string file) { audioListFile_ = std::move(file); }
    virtual float getBgmVolume() const { return bgmVolume_; }
    virtual void setBgmVolume(float volume) { bgmVolume_ = volume; }
    virtual float getSeVolume() const { return seVolume_; }
    virtual void setSeVolume(float volume) { seVolume_ = volume; }

    // Replaces both name maps from the list file. False (logged) when it does not parse or
    // is not an object; the previous maps stay then. Entries that are not strings are
    // logged and left out; a file is looked for only when its name is used.
    bool readAudioListFile(std::string file);
    // The file to play for a name: mapped through the list, then given the platform's
    // extension when it has none (the bare name, logged, when no such file exists). A name
    // with an extension whose file is missing gives the empty text.
    std::string getFileName(AudioType type, std::string name);
    // From the first '.' to the end; empty without one.
    std::string getExtension(std::string name);
    // iPhone and iPad: always. Windows: effects in .wav, music in .wav or .ogg. Else never.
    bool isSimpleAudioEngine(AudioType type, std::string file);

    // Music. The float arguments are not used.
    void preloadBgm(std::string name);
    // -1 when the name leads to no file. On the simple engine the stored id comes back
    // (it gives none); the same name again while it plays is not restarted.
    int playBgm(std::string name, float fade, bool loop);
    void stopBgm(float fade, bool release);
    void releaseBgm();
    void pauseBgm(float fade);
    void resumeBgm(float fade);

    // Effects. A channel 0..7 stops its previous effect first; others use no channel.
    void preloadSe(std::string name);
    int playSe(std::string name, int channel, bool loop, float volume);
    int playSe(std::string name, bool loop, float volume) { return playSe(std::move(name), -1, loop, volume); }
    int playSe(std::string name, bool loop) { return playSe(std::move(name), -1, loop, seVolume_); }
    int playSe(std::string name, int channel) { return playSe(std::move(name), channel, false, seVolume_); }
    void stopSe(int id);
    void releaseSe(std::string name);
    void releaseAll();

    int getChannel(int channel) const;  // the id last played there, or -1
    int getBgmId() const { return musicId_; }
    const std::string& getBgmName() const { return musicName_; }

protected:
    AudioManager();

private:
    friend class engine::Singleton<AudioManager>;
    const std::map<std::string, std::string>& namesOf(AudioType type) const;
    // name + the platform's extension when one of its files exists, else name + ".wav".
    static std::string withPlatformExtension(const std::string& name);

    std::map<std::string, std::string> musicNames_;
    std::map<std::string, std::string> effectNames_;
    int channels_[kChannelCount];
    int musicId_ = -1;
    std::string musicName_;
    std::string audioListFile_;
    float bgmVolume_ = 0.5f;
    float seVolume_ = 0.6f;
    std::string musicFile_;  // the file the id-based engine plays for musicName_
};
