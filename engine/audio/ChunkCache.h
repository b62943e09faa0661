// Decoded sound data kept per file, so an effect is read and decoded once however often it
// plays. Each audio engine owns one cache; sounds live until removed or the cache is cleared.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

struct Sound;

class ChunkCache {
public:
    ChunkCache() = default;
    ChunkCache(const ChunkCache&) = delete;
    ChunkCache& operator=(const ChunkCache&) = delete;
    ~ChunkCache();

    // The decoded data of `fullPath` (WAV, OGG or MP3), decoding it on first use; null when
    // the file cannot be decoded (logged). `pitch` != 1 gives a resampled copy (0.25..4,
    // clamped), also kept. The audio device must be open. Owned by the cache.
    Sound* get(const std::string& fullPath, float pitch = 1.0f);
    bool contains(const std::string& fullPath) const;
    // Frees the file's data and its resampled copies. Voices playing it must be stopped
    // first (the output would halt them, but the owning engine would not know).
    void remove(const std::string& fullPath);
    void clear();

private:
    struct Entry {
        Sound* sound = nullptr;
        std::map<int, Sound*> pitched;  // key: pitch in thousandths
    };

    static void release(Entry& entry);

    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
