// The id-based audio engine: every play gets its own int id with a state, a volume and an
// optional finish callback. Static functions, main thread only. Decoded files are cached
// until uncached.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AudioState : int { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    // Plays `path` (WAV, OGG or MP3) at `volume` 0..1, repeating while `loop`. Returns the
    // new id, or INVALID_AUDIO_ID when the file is missing or cannot be decoded (logged).
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void resume(int id);
    // Playing or Paused for a live id; Error for ids that ended, were stopped or never were.
    // Files are decoded inside play2d, so a returned id is never Initializing.
    static AudioState getState(int id);
    // Stops every sound of the file, then frees its decoded data.
    static void uncache(const std::string& path);
    static void uncacheAll();
    static void setVolume(int id, float volume);
    // The id's volume; 0 for an id that is not live.
    static float getVolume(int id);
    // Called once, on the main thread during a frame, with the id and the path as passed to
    // play2d, when the sound ends by itself (not when stopped). Replaces an earlier callback.
    static void setFinishCallback(int id, const std::function<void(int, const std::string&)>& callback);
    // Stops everything and frees all data; the engine stays usable.
    static void end();
};

}  // namespace engine
