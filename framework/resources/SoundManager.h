// vorn::SoundManager: the one entry point for sound. Plays effects and one music track
// through the engine's audio engine, with two independent switches (effects, music), and
// keeps counted common and per-set lists of sound files. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/shell/FileAlias.h"
#include "framework/resources/BgmLoader.h"
#include "framework/resources/EffectLoader.h"

namespace vorn {

class SoundManager {
public:
    static SoundManager* getInstance();
    bool init() { return true; }

    // Effects. play() answers 0 and plays nothing while effects are off.
    unsigned int play(const std::string& file);
    // Told the name (as the caller gave it) of every effect play() starts; one at a time,
    // an empty one removes it. For tests and traces of what the game plays.
    using PlayListener = std::function<void(const std::string& file)>;
    void setPlayListener(PlayListener listener) { playListener_ = std::move(listener); }
    void stop(unsigned int id);
    void pause(unsigned int id);
    void resume(unsigned int id);  // only while effects are on
    void stopAll();
    void pauseAll();
    void resumeAll();              // only while effects are on
    void setVolume(float volume);
    float getVolume() const;
    void preloadEffect(const std::string& file);
    // Turning effects off stops every effect; the same value again does nothing.
    void enableEffect(bool on);
    bool isEffectEnabled() const { return effectEnabled_; }

    // Background music. playBgm and resumeBgm act only while music is on.
    void playBgm(const std::string& file, bool loop);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    void setBgmVolume(float volume);
    float getBgmVolume() const;
    // Turning music on resumes, off pauses; the same value again does nothing.
    void enableBgm(bool on);
    bool isBgmEnabled() const { return bgmEnabled_; }

    // Lists. The variadic forms take C strings ended by a null pointer.
    void addCommonEffect(const char* file);
    void addCommonEffects(const char* file, ...);
    void addCommonBgm(const char* file);
    void addCommonBgms(const char* file, ...);
    void addEffect(const char* key, const char* file);
    void addEffects(const char* key, const char* file, ...);
    void addBgm(const char* key, const char* file);
    void addBgms(const char* key, const char* file, ...);
    void prepare();
    void loadEffect(const char* file);
    void loadEffects(const char* file, ...);
    void loadBgm(const char* file);
    void loadBgms(const char* file, ...);
    void load(const char* key, bool remember);
    void unload(const char* key);
    // These release whole sets, by set key.
    void unloadEffect(const char* key);
    void unloadEffects(const char* key, ...);
    void unloadBgm(const char* key);
    void unloadBgms(const char* key, ...);

    FileAlias& getAliases() { return aliases_; }
    EffectLoader& getEffectLoader() { return effectLoader_; }
    BgmLoader& getBgmLoader() { return bgmLoader_; }

private:
    SoundManager() = default;

    EffectLoader effectLoader_;
    BgmLoader bgmLoader_;
    FileAlias aliases_;
    bool effectEnabled_ = true;
    bool bgmEnabled_ = true;
    PlayListener playListener_;
};

}  // namespace vorn
