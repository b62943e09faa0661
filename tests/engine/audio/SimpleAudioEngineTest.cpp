/*
 * Drives the singleton audio engine through effects, music, volume, pan and bad input, and checks
 * what it reports back. Effects are followed by the id that playEffect returns, where 0 means
 * nothing was started; music has no id and is followed by its state and file name. Playback runs
 * on while the test thread works, so endings are awaited with waitFor, and a longer effect often
 * serves as the clock. Volume and pan are checked below the engine, in the device, the mixer or
 * the mixed samples.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {

using audiotest::AudioFixture;
using engine::SimpleAudioEngine;

class SimpleAudioEngineTest : public AudioFixture {
protected:
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
};

TEST_F(SimpleAudioEngineTest, EveryFormatPlaysWithItsOwnIdAndEndsByItself)
{
    std::set<unsigned> ids;
    for (const std::string& file : {shortWav(), ogg(), mp3()}) {
        SCOPED_TRACE(file);
        const unsigned id = audio->playEffect(file);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << "id reused: " << id;
        EXPECT_TRUE(audio->isEffectPlaying(id));
        EXPECT_TRUE(waitFor([&] { return !audio->isEffectPlaying(id); }));
        // An effect that ran out is neither playing nor paused, so a caller can tell an ended id
        // from a paused one.
        EXPECT_FALSE(audio->isEffectPaused(id));
    }
    // SDL's dummy driver discards the sound, so the tests need no audio hardware.
    EXPECT_EQ(engine::AudioDevice::getInstance()->driverName(), "dummy");
}

TEST_F(SimpleAudioEngineTest, PauseResumeAndStopOneEffectLeaveTheOthers)
{
    const unsigned a = audio->playEffect(shortWav(), true);
    const unsigned b = audio->playEffect(ogg(), true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);

    audio->pauseEffect(a);
    EXPECT_TRUE(audio->isEffectPaused(a));
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));

    audio->resumeEffect(a);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_FALSE(audio->isEffectPaused(a));

    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_FALSE(audio->isEffectPaused(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    // A stopped id stays dead: resuming it starts nothing.
    audio->resumeEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
}

TEST_F(SimpleAudioEngineTest, PauseResumeAndStopAllEffects)
{
    const std::vector<unsigned> ids = {audio->playEffect(shortWav(), true), audio->playEffect(ogg(), true),
                                       audio->playEffect(mp3(), true)};
    // One effect is already paused when all are paused: the second pause must leave it paused
    // rather than toggle it, and resuming all must wake it as well.
    audio->pauseEffect(ids[0]);
    audio->pauseAllEffects();
    for (unsigned id : ids) {
        EXPECT_TRUE(audio->isEffectPaused(id)) << id;
    }
    audio->resumeAllEffects();
    for (unsigned id : ids) {
        EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
    }
    audio->stopAllEffects();
    for (unsigned id : ids) {
        EXPECT_FALSE(audio->isEffectPlaying(id) || audio->isEffectPaused(id)) << id;
    }
}

TEST_F(SimpleAudioEngineTest, PausedEffectDoesNotRunOutUntilResumed)
{
    const unsigned paused = audio->playEffect(shortWav());
    // The pause has to come before the short sound runs out, so it follows the play directly.
    audio->pauseEffect(paused);
    // A longer effect ending by itself shows that time has passed well beyond the short one.
    const unsigned clock = audio->playEffect(longWav());
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(clock); }));
    EXPECT_TRUE(audio->isEffectPaused(paused));

    audio->resumeEffect(paused);
    EXPECT_TRUE(audio->isEffectPlaying(paused));
    EXPECT_TRUE(waitFor([&] { return !audio->isEffectPlaying(paused); }));
}

TEST_F(SimpleAudioEngineTest, LoopedEffectOutlivesItsLength)
{
    const unsigned looped = audio->playEffect(shortWav(), true);
    const unsigned clock = audio->playEffect(longWav());
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(clock); }));
    EXPECT_TRUE(audio->isEffectPlaying(looped));
}

TEST_F(SimpleAudioEngineTest, EffectsVolumeScalesEveryVoiceItsGainIncluded)
{
    auto* device = engine::AudioDevice::getInstance();
    const unsigned full = audio->playEffect(shortWav(), true);
    // The fourth argument is the pan and the last one the effect's own gain, which is multiplied
    // with the effects volume.
    const unsigned half = audio->playEffect(ogg(), true, 1.0f, 0.0f, 0.5f);
    struct Case {
        float set, expected;
    };
    // Set values are clamped to 0..1. With 0.5 the first voice ends up at 0.5 and the second at
    // 0.25; 2.0 counts as 1.0 and gives 1.0 and 0.5. For 0.8 the mixer can only hold a whole step
    // near 102.4, hence the tolerance of one step.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.8f, 0.8f}}) {
        SCOPED_TRACE(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.expected);
        // The mixer works in 1/128 steps.
        EXPECT_NEAR(device->getVolume(full), c.expected, 1.0 / 128);
        EXPECT_NEAR(device->getVolume(half), c.expected * 0.5f, 1.0 / 128);
    }
    // An effect started after the change takes the volume the last case left, 0.8.
    const unsigned later = audio->playEffect(mp3(), true);
    EXPECT_NEAR(device->getVolume(later), 0.8f, 1.0 / 128);
    audio->setEffectsVolume(1.0f);
}

// Loudest sample seen on each side of the mixed output (the audio thread writes them).
struct PeakMeter {
    // Atomic because the test thread reads the peaks that the audio thread writes. The callback is
    // the only writer, so its separate load and store lose no update.
    std::atomic<int> left{0};
    std::atomic<int> right{0};
    // Static because SDL_mixer takes a plain function pointer and hands the meter back through the
    // void pointer. The cast to int16_t relies on the output being signed 16-bit stereo.
    static void measure(void* self, Uint8* stream, int bytes)
    {
        auto* meter = static_cast<PeakMeter*>(self);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        // Samples alternate left and right, two bytes each: 8 bytes hold 4 samples, so i takes 0
        // and 2. The bound leaves out a last sample without a partner.
        for (int i = 0; i + 1 < bytes / 2; i += 2) {
            // The absolute value is taken as an int, since -32768 becomes 32768, which int16_t
            // cannot hold.
            meter->left = std::max(meter->left.load(), std::abs(static_cast<int>(samples[i])));
            meter->right = std::max(meter->right.load(), std::abs(static_cast<int>(samples[i + 1])));
        }
    }
};

TEST_F(SimpleAudioEngineTest, PanPlacesTheEffectInTheStereoOutput)
{
    struct Case {
        float pan;
        bool left, right;
    };
    for (const Case& c : {Case{-1.0f, true, false}, Case{1.0f, false, true}, Case{0.0f, true, true}}) {
        SCOPED_TRACE(c.pan);
        PeakMeter meter;
        // The post-mix hook belongs to an open mixer, so the device is opened first; the hook is
        // then set before the effect starts so that no part of it goes unmeasured.
        ASSERT_TRUE(engine::AudioDevice::getInstance()->open());
        Mix_SetPostMix(&PeakMeter::measure, &meter);
        const unsigned id = audio->playEffect(shortWav(), false, 1.0f, c.pan);
        ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(id); }));
        // The hook holds a pointer to this pass's meter, so it is taken off before the meter goes
        // out of scope.
        Mix_SetPostMix(nullptr, nullptr);
        // A peak above 1000 of the 32767 possible counts as sound, so small residues on the silent
        // side do not.
        EXPECT_EQ(meter.left > 1000, c.left) << meter.left;
        EXPECT_EQ(meter.right > 1000, c.right) << meter.right;
    }
}

TEST_F(SimpleAudioEngineTest, MissingOrUndecodableFilesGiveIdZeroAndALogLine)
{
    struct Case {
        const char* name;
        std::string bytes;  // empty name: not written at all
        // Tells a file that does not exist from one that exists with no bytes; the byte string is
        // empty in both cases.
        bool write;
    };
    // The header-only entry gives its length, 16, because the literal contains zero bytes; without
    // it the string would end at the first of them, after 5 bytes.
    const Case cases[] = {
        {"absent.wav", "", false},
        {"empty.ogg", "", true},
        {"noise.mp3", std::string(2048, '\x5a'), true},
        {"header-only.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        if (c.write) {
            writeBytes(file, c.bytes);
        }
        EXPECT_EQ(audio->playEffect(file), 0u);
        // Checked before the other calls are made with this file, so the line has to come from
        // playEffect.
        EXPECT_TRUE(logged({c.name})) << "no log line names the file";
        // Neither call returns a result; the point is that both come back normally for a file that
        // never loaded.
        audio->preloadEffect(file);
        audio->unloadEffect(file);
        EXPECT_EQ(engine::AudioEngine::play2d(file), engine::AudioEngine::INVALID_AUDIO_ID);
        audio->playBackgroundMusic(file);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(audio->getPlayingMusicFile(), "");
    }
    // The engine is still fine afterwards.
    EXPECT_NE(audio->playEffect(shortWav()), 0u);
}

TEST_F(SimpleAudioEngineTest, UnloadStopsTheEffectAndDropsItsData)
{
    const std::string file = path("replaced.wav");
    writeWav(file, 0.06);
    audio->preloadEffect(file);
    // A looped effect cannot run out, so when it is found stopped below, the unload did it.
    const unsigned looping = audio->playEffect(file, true);
    ASSERT_NE(looping, 0u);

    // While loaded, the decoded copy is used even though the file changed underneath.
    writeBytes(file, "not a sound");
    EXPECT_NE(audio->playEffect(file), 0u);

    audio->unloadEffect(file);
    EXPECT_FALSE(audio->isEffectPlaying(looping));
    EXPECT_EQ(audio->playEffect(file), 0u);  // read again from disk, which now fails
}

TEST_F(SimpleAudioEngineTest, MusicPlaysPausesResumesAndStops)
{
    audio->preloadBackgroundMusic(mp3());
    audio->playBackgroundMusic(mp3(), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getPlayingMusicFile(), mp3());

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    // Pausing keeps the track current, so its name is still reported; stopping clears it.
    EXPECT_EQ(audio->getPlayingMusicFile(), mp3());

    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());

    // Another track replaces the current one.
    audio->playBackgroundMusic(ogg(), true);
    EXPECT_EQ(audio->getPlayingMusicFile(), ogg());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    EXPECT_EQ(audio->getPlayingMusicFile(), "");
    audio->resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Released data is loaded again on the next play.
    audio->playBackgroundMusic(ogg());
    audio->stopBackgroundMusic(true);
    audio->playBackgroundMusic(ogg());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, RelativeNamesResolveThroughTheSearchPaths)
{
    // The fixture's own directory becomes a search path, so bare file names find its sounds.
    engine::FileUtils::getInstance()->addSearchPath(path(""));
    const unsigned effect = audio->playEffect("short.wav", true);
    EXPECT_NE(effect, 0u);
    const int sound = engine::AudioEngine::play2d("tone.ogg", true);
    EXPECT_EQ(engine::AudioEngine::getState(sound), engine::AudioState::Playing);
    audio->playBackgroundMusic("tone.mp3", true);
    // The name comes back as the caller gave it, not as the resolved path.
    EXPECT_EQ(audio->getPlayingMusicFile(), "tone.mp3");
    // Unloading by the same relative name finds the same data.
    audio->unloadEffect("short.wav");
    EXPECT_FALSE(audio->isEffectPlaying(effect));
}

TEST_F(SimpleAudioEngineTest, MusicEndsByItselfUnlessLooped)
{
    audio->playBackgroundMusic(ogg());
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(waitFor([&] { return !audio->isBackgroundMusicPlaying(); }));
    // Running out clears the name just as an explicit stop does.
    EXPECT_EQ(audio->getPlayingMusicFile(), "");

    audio->playBackgroundMusic(ogg(), true);
    const unsigned clock = audio->playEffect(longWav());  // more than twice the track
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(clock); }));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getPlayingMusicFile(), ogg());
}

TEST_F(SimpleAudioEngineTest, MusicVolumeReachesTheMixerBeforeAndDuringPlay)
{
    audio->setBackgroundMusicVolume(0.25f);
    audio->playBackgroundMusic(mp3(), true);
    // Passing -1 reads the music volume without changing it. The 0.25 set before any play must
    // arrive as about 32 of 128.
    EXPECT_NEAR(Mix_VolumeMusic(-1) / 128.0, 0.25, 1.0 / 128);
    // Clamped to 1.0 and applied to the track already playing, without a restart.
    audio->setBackgroundMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

}  // namespace
