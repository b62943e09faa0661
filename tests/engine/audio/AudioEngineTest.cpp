/*
 * Plays sound files through the static engine and checks ids, states, volumes, finish callbacks
 * and the file cache. The id returned by play2d is the handle for later calls; once its sound has
 * ended or been stopped, getState answers Error, just as for an id that was not handed out. A
 * natural end shows in two steps: the state changes first, and the callback runs on the main
 * thread in a later frame. File data stays cached after a play until it is uncached, which also
 * stops the sounds that use it.
 */
#include "engine/audio/AudioEngine.h"

#include <set>
#include <thread>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SimpleAudioEngine.h"

namespace {

using audiotest::AudioFixture;
using engine::AudioEngine;
using engine::AudioState;

class AudioEngineTest : public AudioFixture {};

TEST_F(AudioEngineTest, StatesFollowPauseResumeAndStop)
{
    std::set<int> ids;
    for (const std::string& file : {shortWav(), ogg(), mp3()}) {
        const int id = AudioEngine::play2d(file, true);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID) << file;
        // insert reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(id).second) << "id reused: " << id;
    }
    const int id = *ids.begin();
    // Compared as a number, here and below, so that renumbering the enum is noticed: 1 is playing,
    // 2 paused, -1 an error.
    EXPECT_EQ(static_cast<int>(AudioEngine::getState(id)), 1);
    AudioEngine::pause(id);
    EXPECT_EQ(static_cast<int>(AudioEngine::getState(id)), 2);
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    AudioEngine::stop(id);
    EXPECT_EQ(static_cast<int>(AudioEngine::getState(id)), -1);
    for (int other : ids) {
        if (other != id) {
            EXPECT_EQ(AudioEngine::getState(other), AudioState::Playing) << other;
        }
    }
    AudioEngine::stopAll();
    for (int other : ids) {
        EXPECT_EQ(AudioEngine::getState(other), AudioState::Error) << other;
    }
}

TEST_F(AudioEngineTest, UnknownIdsAreErrorsAndHarmless)
{
    for (int id : {AudioEngine::INVALID_AUDIO_ID, 0, 123456}) {
        SCOPED_TRACE(id);
        AudioEngine::pause(id);
        AudioEngine::resume(id);
        // Setting a volume must not create an entry for an unknown id; the volume read back below
        // is still 0.
        AudioEngine::setVolume(id, 0.3f);
        AudioEngine::stop(id);
        EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
        EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);
    }
}

TEST_F(AudioEngineTest, SoundEndingByItselfCallsBackOnceOnTheMainThread)
{
    const int ended = AudioEngine::play2d(shortWav());
    const int stopped = AudioEngine::play2d(longWav());
    std::vector<std::pair<int, std::string>> calls;
    std::thread::id caller;
    auto record = [&](int id, const std::string& file) {
        calls.emplace_back(id, file);
        caller = std::this_thread::get_id();
    };
    AudioEngine::setFinishCallback(ended, record);
    AudioEngine::setFinishCallback(stopped, record);
    // A stop is not an end by itself, so the callback set for this sound must not run; the single
    // recorded call belongs to the other one.
    AudioEngine::stop(stopped);

    // The condition steps no frame, so the state changes while the callback is still waiting.
    ASSERT_TRUE(waitFor([&] { return AudioEngine::getState(ended) == AudioState::Error; }));
    EXPECT_TRUE(calls.empty()) << "callbacks wait for the next frame";
    step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, ended);
    EXPECT_EQ(calls[0].second, shortWav());
    EXPECT_EQ(caller, std::this_thread::get_id());
    // Another frame shows that the callback is dropped once it has run.
    step();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AudioEngineTest, FinishCallbackMayStartTheNextSound)
{
    int next = AudioEngine::INVALID_AUDIO_ID;
    const int first = AudioEngine::play2d(shortWav());
    // The new sound starts while the engine is delivering callbacks, so it has to cope with a
    // sound being added at that moment.
    AudioEngine::setFinishCallback(first, [&](int, const std::string&) { next = AudioEngine::play2d(shortWav()); });
    ASSERT_TRUE(waitFor([&] {
        // The frame is stepped inside the condition because the callback that sets next runs only
        // in a frame.
        step();
        return next != AudioEngine::INVALID_AUDIO_ID;
    }));
    EXPECT_NE(next, first);
    EXPECT_EQ(AudioEngine::getState(next), AudioState::Playing);
}

TEST_F(AudioEngineTest, VolumePerIdIsClampedAndReachesTheMixer)
{
    auto* device = engine::AudioDevice::getInstance();
    const int a = AudioEngine::play2d(shortWav(), true, 0.4f);
    // Volumes are held within 0 to 1: 7 becomes 1 here, and -2 becomes 0 further down.
    const int b = AudioEngine::play2d(shortWav(), true, 7.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(b), 1.0f);
    // The tolerance is one of 128 volume steps. 0.4 lies at 51.2 steps, so a mixer that stores
    // whole steps gives back 51/128, about 0.398.
    EXPECT_NEAR(device->getVolume(a), 0.4f, 1.0 / 128);
    AudioEngine::setVolume(a, -2.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.0f);
    EXPECT_EQ(device->getVolume(a), 0.0f);
    EXPECT_NEAR(device->getVolume(b), 1.0f, 1.0 / 128);
}

TEST_F(AudioEngineTest, UncacheStopsTheFileAndReadsItAgainNextTime)
{
    const std::string file = path("changing.wav");
    writeWav(file, 0.06);
    const int looping = AudioEngine::play2d(file, true);
    const int other = AudioEngine::play2d(shortWav(), true);
    // With the file now unplayable, a play that works must come from the cache, and one that fails
    // must have read the file again.
    writeBytes(file, "garbage now");
    EXPECT_NE(AudioEngine::play2d(file), AudioEngine::INVALID_AUDIO_ID) << "cached copy plays";

    AudioEngine::uncache(file);
    EXPECT_EQ(AudioEngine::getState(looping), AudioState::Error);
    EXPECT_EQ(AudioEngine::getState(other), AudioState::Playing);
    EXPECT_EQ(AudioEngine::play2d(file), AudioEngine::INVALID_AUDIO_ID);

    writeWav(file, 0.06);
    // Playing the restored file caches it once more, so the failure after uncacheAll shows that
    // this copy was dropped too.
    EXPECT_NE(AudioEngine::play2d(file, true), AudioEngine::INVALID_AUDIO_ID);
    writeBytes(file, "garbage again");
    AudioEngine::uncacheAll();
    EXPECT_EQ(AudioEngine::getState(other), AudioState::Error);
    EXPECT_EQ(AudioEngine::play2d(file), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, BothEnginesShareOneIdSpace)
{
    // Framework code stops an id in both engines; that must never stop the wrong sound.
    auto* simple = engine::SimpleAudioEngine::getInstance();
    const int byId = AudioEngine::play2d(shortWav(), true);
    const unsigned effect = simple->playEffect(shortWav(), true);
    // Different ids are what makes the crossed stops below harmless: each engine is handed the
    // other's id and must find nothing to stop.
    ASSERT_NE(static_cast<unsigned>(byId), effect);
    simple->stopEffect(static_cast<unsigned>(byId));
    AudioEngine::stop(static_cast<int>(effect));
    EXPECT_EQ(AudioEngine::getState(byId), AudioState::Playing);
    EXPECT_TRUE(simple->isEffectPlaying(effect));
}

}  // namespace
