/*
 * Finds a sound by full path, decoding it through the audio output on a miss, then picks or makes
 * the copy for the wanted pitch. Copies belong to their file's entry, so remove() and clear() free
 * them with the original. Pointers handed out by get() dangle from then on.
 */
#include "engine/audio/ChunkCache.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"

namespace engine {

ChunkCache::~ChunkCache()
{
    clear();
}

Sound* ChunkCache::get(const std::string& fullPath, float pitch)
{
    auto it = entries_.find(fullPath);
    if (it == entries_.end()) {
        Sound* sound = audioOutput().loadSound(fullPath);
        if (!sound) {
            return nullptr;
        }
        // Added only after a successful decode, so a file that failed is tried again next time.
        it = entries_.emplace(fullPath, Entry{sound, {}}).first;
    }
    Entry& entry = it->second;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    // Thousandths let near-equal pitches share a copy: 1.5004 gives key 1500, while 1.0004 gives
    // 1000 and needs no copy.
    const int key = static_cast<int>(std::lround(pitch * 1000.0f));
    if (key == 1000) {
        return entry.sound;
    }
    auto found = entry.pitched.find(key);
    if (found != entry.pitched.end()) {
        return found->second;
    }
    Sound* copy = audioOutput().pitchedCopy(*entry.sound, key / 1000.0f);
    if (!copy) {
        return entry.sound;  // played at its own pitch rather than not at all
    }
    return entry.pitched.emplace(key, copy).first->second;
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

void ChunkCache::release(Entry& entry)
{
    AudioOutput& output = audioOutput();
    for (auto& item : entry.pitched) {
        output.freeSound(item.second);
    }
    entry.pitched.clear();
    output.freeSound(entry.sound);
    entry.sound = nullptr;
}

}  // namespace engine
