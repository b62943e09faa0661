#include "framework/resources/AudioManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/error.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {

engine::SimpleAudioEngine* simple() { return engine::SimpleAudioEngine::getInstance(); }

bool exists(const std::string& file) { return engine::FileUtils::getInstance()->isFileExist(file); }

engine::Platform platform() { return engine::Application::getTargetPlatform(); }

bool isApple(engine::Platform p) { return p == engine::Platform::IPhone || p == engine::Platform::IPad; }

}  // namespace

void AudioManager::deleteInstance()
{
    destroyInstance();
}

AudioManager::AudioManager()
{
    // The array has no initializer in the class, and playSe passes the old channel id to stopSe
    // even on a channel's first use, so each slot must start as the invalid id.
    for (int& id : channels_) id = engine::AudioEngine::INVALID_AUDIO_ID;
}

bool AudioManager::readAudioListFile(std::string file)
{
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    rapidjson::Document document;
    // Iterative: a deeply nested file from outside cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // Empty text counts as a parse error too. Both early returns come before the maps are cleared
    // and the file name is stored, so a failed read leaves the former list in force.
    if (document.HasParseError()) {
        engine::log("JSON error : %u", static_cast<unsigned>(document.GetParseError()));
        return false;
    }
    if (!document.IsObject()) {
        engine::log("audio list %s: not a JSON object", file.c_str());
        return false;
    }
    engine::log("%s", text.c_str());
    musicNames_.clear();
    effectNames_.clear();
    const std::pair<const char*, std::map<std::string, std::string>*> members[] = {
        {"BGM", &musicNames_}, {"SE", &effectNames_}};
    for (const auto& [member, names] : members) {
        const auto it = document.FindMember(member);
        // The end check must come first, since the end iterator has no value to look at. A missing
        // section is not a failure: its map stays empty and the read still succeeds.
        if (it == document.MemberEnd() || !it->value.IsObject()) {
            engine::log("audio list %s: no \"%s\" object", file.c_str(), member);
            continue;
        }
        // The parser keeps duplicate members in order, so when a name occurs twice the later entry
        // overwrites the earlier one.
        for (const auto& entry : it->value.GetObject()) {
            const std::string name(entry.name.GetString(), entry.name.GetStringLength());
            if (!entry.value.IsString()) {
                engine::log("audio list %s: %s \"%s\" is not a file name", file.c_str(), member, name.c_str());
                continue;
            }
            // Kept even when its file is missing now: getFileName looks when the name is
            // used, and a mapped file that is not there resolves to nothing.
            (*names)[name] = std::string(entry.value.GetString(), entry.value.GetStringLength());
        }
    }
    audioListFile_ = file;
    return true;
}

const std::map<std::string, std::string>& AudioManager::namesOf(AudioType type) const
{
    return type == AudioType::BGM ? musicNames_ : effectNames_;
}

std::string AudioManager::withPlatformExtension(const std::string& name)
{
    const engine::Platform p = platform();
    const char* preferred = nullptr;
    if (p == engine::Platform::Windows || p == engine::Platform::Android) {
        preferred = ".ogg";
    } else if (isApple(p)) {
        preferred = ".caf";
    }
    // Other platforms skip the search and go straight to .wav. On Android "hit" is tried as
    // hit.ogg, then hit.mp3, and ends as hit.wav.
    if (preferred) {
        if (exists(name + preferred)) return name + preferred;
        if (exists(name + ".mp3")) return name + ".mp3";
    }
    // Returned without looking for the file; getFileName makes that check.
    return name + ".wav";
}

std::string AudioManager::getFileName(AudioType type, std::string name)
{
    // The map is consulted only once a list file name is set, and a name it does not hold passes
    // through unchanged. The lookup precedes the extension test because a mapped value may itself
    // lack an extension: "jump" mapped to "se/jump01" still gets its extension below.
    if (!audioListFile_.empty()) {
        const auto& names = namesOf(type);
        const auto it = names.find(name);
        if (it != names.end()) name = it->second;
    }
    if (name.find('.') == std::string::npos) {
        const std::string file = withPlatformExtension(name);
        if (exists(file)) return file;
        engine::log("file not found %s.", name.c_str());
        return name;
    }
    return exists(name) ? name : std::string();
}

std::string AudioManager::getExtension(std::string name)
{
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool AudioManager::isSimpleAudioEngine(AudioType type, std::string file)
{
    const engine::Platform p = platform();
    if (isApple(p)) return true;
    if (p != engine::Platform::Windows) return false;
    // The comparison is exact, case included, so on Windows "hit.wav" goes to the simple engine
    // and "hit.WAV" to the id-based one.
    const std::string extension = getExtension(file);
    if (type == AudioType::SE) return extension == ".wav";
    return extension == ".wav" || extension == ".ogg";
}

void AudioManager::preloadBgm(std::string name)
{
    const std::string file = getFileName(AudioType::BGM, name);
    // Only files meant for the simple engine are preloaded; for the others this call does nothing.
    if (!file.empty() && isSimpleAudioEngine(AudioType::BGM, file)) simple()->preloadBackgroundMusic(file);
}

int AudioManager::playBgm(std::string name, float, bool loop)
{
    const std::string file = getFileName(AudioType::BGM, name);
    if (file.empty()) return engine::AudioEngine::INVALID_AUDIO_ID;
    if (isSimpleAudioEngine(AudioType::BGM, file)) {
        simple()->playBackgroundMusic(file, loop);
        return musicId_;
    }
    // Only music in the Playing state is left alone. The same name while paused or finished falls
    // through and starts from a new play2d call.
    if (name == musicName_ && engine::AudioEngine::getState(musicId_) == engine::AudioState::Playing) {
        return musicId_;
    }
    // Must run before musicId_ and musicFile_ are overwritten, because they are what identifies
    // the old music to stop and uncache.
    stopBgm(0.0f, true);
    musicId_ = engine::AudioEngine::play2d(file, loop, bgmVolume_);
    musicName_ = name;
    musicFile_ = file;
    return musicId_;
}

void AudioManager::stopBgm(float, bool release)
{
    // Nothing records which engine is playing the music, so both are told to stop. The release
    // comes last, since it resets the id that the stop needs.
    simple()->stopBackgroundMusic(false);
    engine::AudioEngine::stop(musicId_);
    if (release) releaseBgm();
}

void AudioManager::releaseBgm()
{
    // The data is cached under the file that was played, which a mapped or extension-less
    // name is not.
    if (!musicFile_.empty()) engine::AudioEngine::uncache(musicFile_);
    // Forgetting id and name together keeps playBgm from taking the released music for one still
    // playing.
    musicId_ = engine::AudioEngine::INVALID_AUDIO_ID;
    musicName_.clear();
    musicFile_.clear();
}

void AudioManager::pauseBgm(float)
{
    simple()->pauseBackgroundMusic();
    engine::AudioEngine::pause(musicId_);
}

void AudioManager::resumeBgm(float)
{
    simple()->resumeBackgroundMusic();
    engine::AudioEngine::resume(musicId_);
}

void AudioManager::preloadSe(std::string name)
{
    const std::string file = getFileName(AudioType::SE, name);
    if (!file.empty() && isSimpleAudioEngine(AudioType::SE, file)) simple()->preloadEffect(file);
}

int AudioManager::playSe(std::string name, int channel, bool loop, float volume)
{
    const std::string file = getFileName(AudioType::SE, name);
    if (file.empty()) return engine::AudioEngine::INVALID_AUDIO_ID;
    const bool onChannel = channel >= 0 && channel < kChannelCount;
    // The channel's former effect is stopped before its id is replaced; afterwards the id could no
    // longer be found here.
    if (onChannel) stopSe(channels_[channel]);
    int id;
    if (isSimpleAudioEngine(AudioType::SE, file)) {
        // The simple engine's id is cast to int so that ids of both engines fit in channels_;
        // stopSe casts it back.
        id = static_cast<int>(simple()->playEffect(file, loop, 1.0f, 0.0f, 1.0f));
    } else {
        id = engine::AudioEngine::play2d(file, loop, volume);
    }
    if (onChannel) channels_[channel] = id;
    return id;
}

void AudioManager::stopSe(int id)
{
    // Both engines draw ids from one space, so stopping the id on both reaches only its own.
    simple()->stopEffect(static_cast<unsigned>(id));
    engine::AudioEngine::stop(id);
}

void AudioManager::releaseSe(std::string name)
{
    // Resolved the same way as in playSe, so the file released is the one that was played,
    // provided the list and the files on disk have not changed since.
    const std::string file = getFileName(AudioType::SE, name);
    if (file.empty()) return;
    if (isSimpleAudioEngine(AudioType::SE, file)) {
        simple()->unloadEffect(file);
    } else {
        engine::AudioEngine::uncache(file);
    }
}

void AudioManager::releaseAll() { engine::AudioEngine::uncacheAll(); }

int AudioManager::getChannel(int channel) const
{
    // An index outside 0..7 gives the same invalid id as a channel that has not been used.
    return channel >= 0 && channel < kChannelCount ? channels_[channel] : engine::AudioEngine::INVALID_AUDIO_ID;
}
