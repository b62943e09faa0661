// The one sound output both audio engines share: opens it (falling back to the dummy driver
// when there is no sound card), hands out mixer channels as voices, and carries "voice
// finished" notifications from the audio thread to the main thread. What plays the samples
// is the linked AudioOutput (AudioOutput.h).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct Sound;

// Whoever started a voice; told on the main thread when it ends by itself.
class VoiceOwner {
public:
    virtual ~VoiceOwner() = default;
    // The voice `id` reached its end (never called for voices stopped through the device).
    virtual void onVoiceFinished(unsigned id) = 0;
    // The device is closing: halt nothing (the device does), drop every decoded sound and id.
    virtual void onDeviceClosing() = 0;
};

// Main thread only, except where a member says otherwise.
class AudioDevice {
public:
    static AudioDevice* getInstance();

    // Opens the output once (idempotent). Tries the configured driver first, then "dummy".
    // False only when even the dummy driver cannot be opened; the reason is logged.
    // Where no sound output can exist (no sound server, no ALSA playback device, no driver
    // named in SDL_AUDIODRIVER), and when the dummy driver is preferred, "dummy" is opened
    // straight away, without probing the real drivers.
    bool open();
    // For runs that must stay silent (the headless runner); takes effect at the next open().
    void setDummyDriverPreferred(bool preferred);
    // Tells every owner to drop its data, halts all voices and closes the output.
    // The next open() starts afresh. Safe to call when not open.
    void close();
    bool isOpen() const { return opened_; }
    // The audio driver in use ("alsa", "pulseaudio", "dummy"...), empty when closed.
    const std::string& driverName() const { return driver_; }

    // Owners are told about their own voices and about close(). Not owned; an owner must
    // unregister before it is destroyed.
    void addOwner(VoiceOwner* owner);
    void removeOwner(VoiceOwner* owner);

    // Starts `sound` on a free channel, repeated `loops` more times (-1 forever), at
    // `volume` 0..1 and `pan` -1..1. Returns the new voice id (never 0, at most INT32_MAX;
    // ids are unique across both engines, so one id never names two sounds) or 0 on
    // failure (logged). The sound must stay alive until the voice ends or is stopped.
    // When every voice is taken, the oldest voice that does not repeat stops for the new
    // one, and its owner hears of it as an end at the next update(); with every voice
    // repeating, the play fails.
    // Does not deliver pending notifications (the caller holds a sound it just looked up).
    unsigned play(Sound* sound, int loops, float volume, float pan, VoiceOwner* owner);
    // Stops a voice without notifying its owner. Unknown ids are ignored.
    void stop(unsigned id);
    void pause(unsigned id);
    void resume(unsigned id);
    // Channel volume of a voice, 0..1 (clamped).
    void setVolume(unsigned id, float volume);
    // The volume the mixer applies to the voice now, 0..1; 0 when the id is not live.
    float getVolume(unsigned id);
    // Stereo placement of a voice, -1 (left) .. 1 (right); 0 restores the centre.
    void setPan(unsigned id, float pan);
    // Whether the voice is still sounding or paused (false once it ended or was stopped).
    bool isActive(unsigned id);

    // Delivers pending "finished" notifications to their owners. Called by the engines at
    // the top of each operation, so state queries never lag behind.
    void update();
    // Once per frame (the director's scheduler calls it while the device is open): update(),
    // then runs the functions deferred since the last frame.
    void frame();
    // Runs `fn` on the main thread during the next frame, outside any engine operation
    // (user callbacks go here so they never run inside a query). Main thread only.
    void defer(std::function<void()> fn);

    // Waits, on the calling thread, until `done()` holds or `timeout` passes, re-checking
    // after each event from the audio thread (a voice or the music ended) and at least
    // every few milliseconds. For tools and tests that need to block on playback.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    // Called from the audio thread (or from inside a halt) when music ends; wakes waiters.
    void notifyMusicFinished();

private:
    struct Slot {
        unsigned id = 0;          // 0: channel free
        VoiceOwner* owner = nullptr;
        std::uint64_t started = 0;  // order of the plays, to find the oldest
        bool repeats = false;
    };
    struct Ended {
        unsigned id;
        VoiceOwner* owner;
    };
    struct Finished {
        int channel;
        unsigned id;
    };

    AudioDevice() = default;
    ~AudioDevice();
    bool openWithDriver(bool dummy);
    bool openWithDummyDriver();
    bool logFailure(const std::string& reason, const std::string& dummyError);
    void attachToDirector();
    int findFreeChannel();
    // Stops the oldest voice that does not repeat and returns its channel, -1 when none.
    int reclaimOldestVoice();
    int channelOf(unsigned id) const;
    static void onChannelFinished(int channel);

    bool opened_ = false;
    bool failureLogged_ = false;
    bool dummyPreferred_ = false;
    std::string driver_;
    std::vector<VoiceOwner*> owners_;
    std::vector<std::function<void()>> deferred_;
    std::vector<Ended> reclaimed_;  // voices stopped for newer ones, told at the next update()
    unsigned nextId_ = 1;
    std::uint64_t plays_ = 0;
    bool reclaimLogged_ = false;
    int purgeHookId_ = 0;  // registered once; the director keeps hooks across resets

    // Shared with the audio thread. Lock order: the output's audio lock, then mutex_ (the
    // channel callback runs under it), so the main thread never calls the output while
    // holding mutex_.
    std::mutex mutex_;
    std::condition_variable event_;
    uint64_t events_ = 0;
    std::vector<Slot> slots_;         // index = mixer channel
    std::vector<Finished> finished_;  // filled by the audio thread, drained by update()
};

}  // namespace engine
