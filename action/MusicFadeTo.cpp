/*
 * Fades the shared background music rather than anything on the target. The starting volume is
 * read at each start, so a clone or a restart fades from the volume current then.
 */
#include "action/MusicFadeTo.h"

#include <new>

#include "engine/audio/SimpleAudioEngine.h"

namespace action {

MusicFadeTo* MusicFadeTo::create(float duration, float volume, bool pauseAtEnd)
{
    return engine::finishCreate(new (std::nothrow) MusicFadeTo(), [&](MusicFadeTo* a) {
        return a->init(duration, volume, pauseAtEnd);
    });
}

bool MusicFadeTo::init(float duration, float volume, bool pauseAtEnd)
{
    volume_ = volume;
    pauseAtEnd_ = pauseAtEnd;
    return initWithDuration(duration);
}

MusicFadeTo* MusicFadeTo::clone() const { return create(duration_, volume_, pauseAtEnd_); }

void MusicFadeTo::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    from_ = engine::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume();
}

void MusicFadeTo::stop()
{
    // Stopping leaves the volume where the last update set it; nothing here restores the old one.
    if (pauseAtEnd_) engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    engine::ActionInterval::stop();
}

void MusicFadeTo::update(float t)
{
    // From 0.8 to 0.2, t = 0.5 sets 0.5. Two fades running together would overwrite each other's
    // volume.
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(from_ + (volume_ - from_) * t);
}

}  // namespace action
