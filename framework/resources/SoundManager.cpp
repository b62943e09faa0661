/*
 * Plays effects and music through the engine's shared audio engine and passes the lists of sound
 * files to two counted loaders. Two switches gate playback: the effect switch guards play, resume
 * and resumeAll, and the music switch guards playBgm and resumeBgm, while stopping, pausing and
 * volume calls go through whatever the switches say. Names given to the play calls and the add
 * calls pass through the same alias table, so an added file and a later play agree on the real
 * name. Each variadic call is unrolled into calls of its single-item form.
 */
#include "framework/resources/SoundManager.h"

#include <cstdarg>
#include <functional>

#include "engine/audio/SimpleAudioEngine.h"

namespace vorn {
namespace {

engine::SimpleAudioEngine* audio()
{
    return engine::SimpleAudioEngine::getInstance();
}

// Calls each for first and every further C string up to the ending null pointer.
void forEachName(const char* first, va_list rest, const std::function<void(const char*)>& each)
{
    // The first name comes apart from the rest because va_start needs a named parameter to start
    // after. A null first ends the loop before any argument is read. The list must end in a
    // pointer-sized null such as nullptr, since a plain 0 is passed as an int.
    for (const char* name = first; name; name = va_arg(rest, const char*)) each(name);
}

}  // namespace

SoundManager* SoundManager::getInstance()
{
    // Built on the first call and kept until the program exits, so the switches and lists last for
    // the whole run.
    static SoundManager instance;
    return &instance;
}

unsigned int SoundManager::play(const std::string& file)
{
    if (!effectEnabled_) return 0;
    // The listener runs before the alias lookup and so sees the caller's name, not the resolved
    // one. It comes after the switch test, so a muted effect is not reported.
    if (playListener_) playListener_(file);
    return audio()->playEffect(aliases_.resolve(file.c_str()), false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stop(unsigned int id) { audio()->stopEffect(id); }
void SoundManager::pause(unsigned int id) { audio()->pauseEffect(id); }

void SoundManager::resume(unsigned int id)
{
    // With effects off, a paused effect stays paused; the request is dropped, not kept for later.
    if (effectEnabled_) audio()->resumeEffect(id);
}

void SoundManager::stopAll() { audio()->stopAllEffects(); }
void SoundManager::pauseAll() { audio()->pauseAllEffects(); }

void SoundManager::resumeAll()
{
    if (effectEnabled_) audio()->resumeAllEffects();
}

void SoundManager::setVolume(float volume) { audio()->setEffectsVolume(volume); }
float SoundManager::getVolume() const { return audio()->getEffectsVolume(); }
void SoundManager::preloadEffect(const std::string& file) { audio()->preloadEffect(file); }

void SoundManager::enableEffect(bool on)
{
    if (on == effectEnabled_) return;
    effectEnabled_ = on;
    // The flag is already off here. Effects are stopped rather than paused, so turning the switch
    // on again brings none of them back.
    if (!on) stopAll();
}

void SoundManager::playBgm(const std::string& file, bool loop)
{
    // A request made while music is off is not remembered: enableBgm(true) later resumes what the
    // audio engine holds, not this file.
    if (bgmEnabled_) audio()->playBackgroundMusic(aliases_.resolve(file.c_str()), loop);
}

void SoundManager::stopBgm() { audio()->stopBackgroundMusic(false); }
void SoundManager::pauseBgm() { audio()->pauseBackgroundMusic(); }

void SoundManager::resumeBgm()
{
    if (bgmEnabled_) audio()->resumeBackgroundMusic();
}

void SoundManager::setBgmVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }
float SoundManager::getBgmVolume() const { return audio()->getBackgroundMusicVolume(); }

void SoundManager::enableBgm(bool on)
{
    if (on == bgmEnabled_) return;
    bgmEnabled_ = on;
    // The flag is set before this branch because resumeBgm tests it; the other way round, turning
    // music on would resume nothing. Unlike effects, music is paused, so the track can go on.
    if (on) {
        resumeBgm();
    } else {
        pauseBgm();
    }
}

void SoundManager::addCommonEffect(const char* file)
{
    // The list stores the resolved name. A null file is ignored.
    if (file) effectLoader_.addCommonResouce(aliases_.resolve(file));
}

void SoundManager::addCommonEffects(const char* file, ...)
{
    va_list rest;
    va_start(rest, file);
    // Passing rest by value leaves it unusable here afterwards, so only va_end may follow. The
    // lambda runs within this call, which makes capturing this and the arguments sound.
    forEachName(file, rest, [this](const char* f) { addCommonEffect(f); });
    va_end(rest);
}

void SoundManager::addCommonBgm(const char* file)
{
    if (file) bgmLoader_.addCommonResouce(aliases_.resolve(file));
}

void SoundManager::addCommonBgms(const char* file, ...)
{
    va_list rest;
    va_start(rest, file);
    forEachName(file, rest, [this](const char* f) { addCommonBgm(f); });
    va_end(rest);
}

void SoundManager::addEffect(const char* key, const char* file)
{
    if (file) effectLoader_.addResouce(key, aliases_.resolve(file));
}

void SoundManager::addEffects(const char* key, const char* file, ...)
{
    va_list rest;
    va_start(rest, file);
    // Every file goes into the one set named by key; for example key "menu" with files "a", "b"
    // and a null makes two addEffect calls, both for "menu".
    forEachName(file, rest, [this, key](const char* f) { addEffect(key, f); });
    va_end(rest);
}

void SoundManager::addBgm(const char* key, const char* file)
{
    if (file) bgmLoader_.addResouce(key, aliases_.resolve(file));
}

void SoundManager::addBgms(const char* key, const char* file, ...)
{
    va_list rest;
    va_start(rest, file);
    forEachName(file, rest, [this, key](const char* f) { addBgm(key, f); });
    va_end(rest);
}

void SoundManager::prepare()
{
    effectLoader_.prepare();
    bgmLoader_.prepare();
}

void SoundManager::loadEffect(const char* file)
{
    // The explicit std::string marks the argument as one file; load() hands the same loader a
    // plain C string as a set key.
    if (file) effectLoader_.load(std::string(file), 1);
}

void SoundManager::loadEffects(const char* file, ...)
{
    va_list rest;
    va_start(rest, file);
    forEachName(file, rest, [this](const char* f) { loadEffect(f); });
    va_end(rest);
}

void SoundManager::loadBgm(const char* file)
{
    if (file) bgmLoader_.load(std::string(file), 1);
}

void SoundManager::loadBgms(const char* file, ...)
{
    va_list rest;
    va_start(rest, file);
    forEachName(file, rest, [this](const char* f) { loadBgm(f); });
    va_end(rest);
}

void SoundManager::load(const char* key, bool remember)
{
    if (!key) return;
    // One key addresses a set in both loaders, so a screen's effects and music are loaded by a
    // single call.
    effectLoader_.load(key, remember);
    bgmLoader_.load(key, remember);
}

void SoundManager::unload(const char* key)
{
    // The counterpart of load(): the same key goes to both loaders, where unloadEffect and
    // unloadBgm reach just one.
    if (!key) return;
    effectLoader_.unload(key);
    bgmLoader_.unload(key);
}

void SoundManager::unloadEffect(const char* key)
{
    if (key) effectLoader_.unload(key);
}

void SoundManager::unloadEffects(const char* key, ...)
{
    va_list rest;
    va_start(rest, key);
    forEachName(key, rest, [this](const char* k) { unloadEffect(k); });
    va_end(rest);
}

void SoundManager::unloadBgm(const char* key)
{
    if (key) bgmLoader_.unload(key);
}

void SoundManager::unloadBgms(const char* key, ...)
{
    va_list rest;
    va_start(rest, key);
    forEachName(key, rest, [this](const char* k) { unloadBgm(k); });
    va_end(rest);
}

}  // namespace vorn
