// The audio output over SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"

namespace engine {

struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::uint8_t> samples;  // a resampled copy's; its chunk points into them
};

struct Music {
    Mix_Music* music = nullptr;
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

bool pathExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int toMixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class SdlAudioOutput final : public AudioOutput {
public:
    // Without a driver the user named, a sound server's socket or an ALSA playback device,
    // SDL's real drivers only fail, and ALSA's hot-plug thread sleeps 100 ms before they do.
    bool outputMayExist() const override
    {
        const char* named = std::getenv("SDL_AUDIODRIVER");
        if (named && *named) return true;
        if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
            const std::string dir(runtime);
            if (pathExists(dir + "/pulse/native") || pathExists(dir + "/pipewire-0")) return true;
        }
        DIR* snd = ::opendir("/dev/snd");
        if (!snd) return false;
        bool playback = false;
        while (dirent* entry = ::readdir(snd)) {
            const std::size_t n = std::strlen(entry->d_name);
            if (n > 4 && std::strncmp(entry->d_name, "pcm", 3) == 0 && entry->d_name[n - 1] == 'p') {
                playback = true;
                break;
            }
        }
        ::closedir(snd);
        return playback;
    }

    bool open(bool dummyDriver) override
    {
        // The dummy driver overrides the environment for this one attempt only, so a later
        // open after a close tries the real device again.
        if (dummyDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // A silent run with no window (headless) has no loop that would read the quit event SDL
        // makes of Ctrl-C and SIGTERM: leave those signals to the process. A window opened
        // before has installed its handlers already, and keeps them.
        if (dummyDriver && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        const bool ok = openWithCurrentDriver();
        if (dummyDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return ok;
    }

    void close() override
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string driverName() const override
    {
        const char* driver = SDL_GetCurrentAudioDriver();
        return driver ? driver : "";
    }

    std::string lastError() const override { return Mix_GetError(); }

    void setCallbacks(void (*channelFinished)(int), void (*musicFinished)()) override
    {
        Mix_ChannelFinished(channelFinished);
        Mix_HookMusicFinished(musicFinished);
    }

    void allocateChannels(int count) override { Mix_AllocateChannels(count); }

    bool playChannel(int channel, Sound* sound, int loops) override
    {
        return Mix_PlayChannel(channel, sound->chunk, loops) >= 0;
    }

    void haltChannel(int channel) override { Mix_HaltChannel(channel); }
    void pauseChannel(int channel) override { Mix_Pause(channel); }
    void resumeChannel(int channel) override { Mix_Resume(channel); }
    void setChannelVolume(int channel, float volume) override { Mix_Volume(channel, toMixerVolume(volume)); }

    float channelVolume(int channel) const override
    {
        return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
    }

    void setChannelPan(int channel, float pan) override
    {
        pan = std::clamp(pan, -1.0f, 1.0f);
        const auto left = static_cast<Uint8>(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f) + 0.5f);
        const auto right = static_cast<Uint8>(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f) + 0.5f);
        // Full volume on both sides unregisters the panning effect, so centred voices cost nothing.
        Mix_SetPanning(channel, left, right);
    }

    Sound* loadSound(const std::string& fullPath) override
    {
        SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
        if (!file) {
            engine::log("audio: cannot open %s: %s", fullPath.c_str(), SDL_GetError());
            return nullptr;
        }
        // Closed here rather than by the loader: some of its failure paths forget to.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
        if (!chunk) {
            engine::log("audio: cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
            return nullptr;
        }
        if (chunk->alen == 0) {
            engine::log("audio: no samples in %s", fullPath.c_str());
            Mix_FreeChunk(chunk);
            return nullptr;
        }
        return new Sound{chunk, {}};
    }

    Sound* pitchedCopy(const Sound& source, float pitch) override
    {
        int frequency = 0;
        int channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels <= 0) {
            engine::log("audio: pitch %.2f not supported by this output", pitch);
            return nullptr;
        }
        // Reading the samples `pitch` times faster shifts the pitch and shortens the sound.
        const auto* in = reinterpret_cast<const int16_t*>(source.chunk->abuf);
        const size_t inFrames = source.chunk->alen / (sizeof(int16_t) * channels);
        const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
        if (inFrames < 2 || outFrames == 0) return nullptr;
        auto* copy = new Sound();
        copy->samples.resize(outFrames * channels * sizeof(int16_t));
        auto* dst = reinterpret_cast<int16_t*>(copy->samples.data());
        for (size_t i = 0; i < outFrames; ++i) {
            const double pos = static_cast<double>(i) * pitch;
            const size_t a = std::min(static_cast<size_t>(pos), inFrames - 1);
            const size_t b = std::min(a + 1, inFrames - 1);
            const double t = pos - static_cast<double>(a);
            for (int c = 0; c < channels; ++c) {
                const double v = in[a * channels + c] * (1.0 - t) + in[b * channels + c] * t;
                dst[i * channels + c] = static_cast<int16_t>(std::lround(v));
            }
        }
        copy->chunk = Mix_QuickLoad_RAW(copy->samples.data(), static_cast<Uint32>(copy->samples.size()));
        if (!copy->chunk) {
            delete copy;
            return nullptr;
        }
        return copy;
    }

    double seconds(const Sound& sound) const override
    {
        int frequency = 0;
        int channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0.0;
        const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
        return static_cast<double>(sound.chunk->alen) / (static_cast<double>(frequency) * channels * bytesPerSample);
    }

    void freeSound(Sound* sound) override
    {
        if (!sound) return;
        Mix_FreeChunk(sound->chunk);  // a resampled copy's header only; its samples go with it
        delete sound;
    }

    Music* loadMusic(const std::string& fullPath) override
    {
        Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
        return music ? new Music{music} : nullptr;
    }

    bool playMusic(Music* music, int times) override { return Mix_PlayMusic(music->music, times) == 0; }
    void haltMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    bool musicPlaying() const override { return Mix_PlayingMusic() != 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(toMixerVolume(volume)); }

    void freeMusic(Music* music) override
    {
        if (!music) return;
        Mix_FreeMusic(music->music);
        delete music;
    }

private:
    bool openWithCurrentDriver()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // SDL_mixer marks a paused channel with the current tick count, so a pause in SDL's
        // first millisecond (tick 0) would silently not pause. Let the clock leave 0 once.
        while (SDL_GetTicks() == 0) {
            SDL_Delay(1);
        }
        return true;
    }
};

}  // namespace

AudioOutput& audioOutput()
{
    // Never destroyed: the engines' own statics free their sounds through it at exit.
    static SdlAudioOutput* output = new SdlAudioOutput();
    return *output;
}

}  // namespace engine
