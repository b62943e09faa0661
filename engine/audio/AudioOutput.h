// AudioOutput: the sound library under the audio device and both engines, the seam
// between what the engine decides (voice ids, owners, reclaiming, pitch caches, music
// state) and what plays the samples. Mixer channels are numbered from 0; a Sound is decoded
// samples, a Music a track streamed from its file, both opaque here.
// Implementations: SdlAudioOutput (SDL2_mixer), the one the builds link; another platform's
// output is one more file defining audioOutput(). Main thread only, except the two
// callbacks, which the output may call from its audio thread.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct Sound;
struct Music;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Whether any real sound output can be here at all (a device, a sound server, a driver
    // the user named); when not, only the dummy driver is worth opening.
    virtual bool outputMayExist() const = 0;
    // Opens the output with the configured driver, or with the silent dummy driver; false
    // with lastError() set.
    virtual bool open(bool dummyDriver) = 0;
    // Halts everything and closes the output.
    virtual void close() = 0;
    virtual std::string driverName() const = 0;
    virtual std::string lastError() const = 0;
    // Called when a channel's sound ends or is halted, and when the music ends.
    virtual void setCallbacks(void (*channelFinished)(int channel), void (*musicFinished)()) = 0;

    virtual void allocateChannels(int count) = 0;
    // Starts `sound` on `channel`, repeated `loops` more times (-1 forever); false with
    // lastError() set.
    virtual bool playChannel(int channel, Sound* sound, int loops) = 0;
    // -1 halts every channel.
    virtual void haltChannel(int channel) = 0;
    virtual void pauseChannel(int channel) = 0;
    virtual void resumeChannel(int channel) = 0;
    // 0..1, clamped.
    virtual void setChannelVolume(int channel, float volume) = 0;
    virtual float channelVolume(int channel) const = 0;
    // -1 (left) .. 1 (right); 0 is the centre.
    virtual void setChannelPan(int channel, float pan) = 0;

    // The decoded samples of a WAV, OGG or MP3 file; null when it cannot be read or decoded,
    // or holds no samples (logged). The output must be open.
    virtual Sound* loadSound(const std::string& fullPath) = 0;
    // A copy of `source` read `pitch` times faster (higher and shorter); null when this
    // output cannot resample (logged).
    virtual Sound* pitchedCopy(const Sound& source, float pitch) = 0;
    // How long the sound plays once, in seconds.
    virtual double seconds(const Sound& sound) const = 0;
    virtual void freeSound(Sound* sound) = 0;

    // A track to stream; null with lastError() set.
    virtual Music* loadMusic(const std::string& fullPath) = 0;
    // Plays `music` `times` times (-1 until halted), halting any current track; false with
    // lastError() set.
    virtual bool playMusic(Music* music, int times) = 0;
    virtual void haltMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool musicPlaying() const = 0;
    // 0..1, clamped; kept across tracks.
    virtual void setMusicVolume(float volume) = 0;
    virtual void freeMusic(Music* music) = 0;
};

// The linked output.
AudioOutput& audioOutput();

}  // namespace engine
