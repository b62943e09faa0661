/*
 * Decodes sound files through SDL_mixer and keeps the result per full path, together with
 * resampled copies for other pitches. get() decodes on the first request, then either returns the
 * original chunk or looks up, and if needed builds, the copy for the rounded pitch. Failed decodes
 * are not stored, so the next request tries the file again. Freeing an entry releases its copies
 * along with the original.
 */
#include "engine/audio/ChunkCache.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

ChunkCache::~ChunkCache()
{
    clear();
}

Mix_Chunk* ChunkCache::get(const std::string& fullPath, float pitch)
{
    auto it = entries_.find(fullPath);
    if (it == entries_.end()) {
        Mix_Chunk* chunk = decode(fullPath);
        if (!chunk) {
            return nullptr;
        }
        it = entries_.emplace(fullPath, Entry{chunk, {}}).first;
    }
    Entry& entry = it->second;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    // Rounding to thousandths makes close pitches share one copy: 1.2504 becomes key 1250 and is
    // resampled at 1.25, while 1.0004 becomes 1000 and uses the original.
    const int key = static_cast<int>(std::lround(pitch * 1000.0f));
    if (key == 1000) {
        return entry.chunk;
    }
    auto found = entry.pitched.find(key);
    if (found != entry.pitched.end()) {
        return found->second.chunk;
    }
    Pitched copy;
    if (!resample(*entry.chunk, key / 1000.0f, copy)) {
        return entry.chunk;  // played at its own pitch rather than not at all
    }
    // Moving the copy keeps the vector's heap buffer in place, so the chunk still points at valid
    // samples once it is in the map.
    return entry.pitched.emplace(key, std::move(copy)).first->second.chunk;
}

bool ChunkCache::contains(const std::string& fullPath) const
{
    return entries_.count(fullPath) != 0;
}

void ChunkCache::remove(const std::string& fullPath)
{
    auto it = entries_.find(fullPath);
    if (it != entries_.end()) {
        release(it->second);
        entries_.erase(it);
    }
}

void ChunkCache::clear()
{
    for (auto& item : entries_) {
        release(item.second);
    }
    entries_.clear();
}

Mix_Chunk* ChunkCache::decode(const std::string& fullPath)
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
    // An empty chunk counts as a failure, so cached chunks always hold sample data.
    if (chunk->alen == 0) {
        engine::log("audio: no samples in %s", fullPath.c_str());
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    return chunk;
}

bool ChunkCache::resample(const Mix_Chunk& source, float pitch, Pitched& out)
{
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The interpolation below reads and writes 16-bit samples in native byte order, so another
    // output format is refused and get() falls back to the original.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS ||
        channels <= 0) {
        engine::log("audio: pitch %.2f not supported by this output", pitch);
        return false;
    }
    // Reading the samples `pitch` times faster shifts the pitch and shortens the sound.
    const auto* in = reinterpret_cast<const int16_t*>(source.abuf);
    const size_t inFrames = source.alen / (sizeof(int16_t) * channels);
    // 44100 frames at pitch 2 give 22050, half the duration; at pitch 0.5 they give 88200.
    const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
    if (inFrames < 2 || outFrames == 0) {
        return false;
    }
    out.samples.resize(outFrames * channels * sizeof(int16_t));
    auto* dst = reinterpret_cast<int16_t*>(out.samples.data());
    for (size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation between neighbouring frames: at pitch 1.5, output frame 3 reads
        // position 4.5, an even mix of frames 4 and 5. Both indices stop at the last frame, so
        // with 10 input frames at pitch 0.5, output frame 19 (position 9.5) repeats frame 9.
        const double pos = static_cast<double>(i) * pitch;
        const size_t a = std::min(static_cast<size_t>(pos), inFrames - 1);
        const size_t b = std::min(a + 1, inFrames - 1);
        const double t = pos - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            const double v = in[a * channels + c] * (1.0 - t) + in[b * channels + c] * t;
            dst[i * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    out.chunk = Mix_QuickLoad_RAW(out.samples.data(), static_cast<Uint32>(out.samples.size()));
    return out.chunk != nullptr;
}

void ChunkCache::release(Entry& entry)
{
    for (auto& item : entry.pitched) {
        Mix_FreeChunk(item.second.chunk);  // frees the header only; samples go with the map
    }
    entry.pitched.clear();
    Mix_FreeChunk(entry.chunk);
    entry.chunk = nullptr;
}

}  // namespace engine
