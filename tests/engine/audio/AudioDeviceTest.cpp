#include "engine/audio/AudioDevice.h"

#include <unistd.h>

#include <cstdlib>

#include "AudioFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/scene/Director.h"

namespace {

using audiotest::AudioFixture;
using engine::AudioDevice;
using engine::AudioEngine;

class AudioDeviceTest : public AudioFixture {};

// Sets SDL_AUDIODRIVER back to "dummy" at the end of a test, once the device is closed: its
// audio thread reads the environment while it starts, and changing it under a running reader
// is a race.
struct RestoreDummyDriver {
    ~RestoreDummyDriver()
    {
        engine::AudioDevice::getInstance()->close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(AudioDeviceTest, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen)
{
    AudioDevice* device = AudioDevice::getInstance();
    device->close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    RestoreDummyDriver restore;
    ASSERT_TRUE(device->open());
    EXPECT_EQ(device->driverName(), "dummy");
    EXPECT_TRUE(logged({"dummy"}));
    const int id = AudioEngine::play2d(shortWav());
    EXPECT_TRUE(waitFor([&] { return AudioEngine::getState(id) == engine::AudioState::Error; }));
}

TEST_F(AudioDeviceTest, DirectorResetClosesEverySoundAndTheNextUseReopens)
{
    auto* simple = engine::SimpleAudioEngine::getInstance();
    // The sounds here repeat, so none of them can end by itself before the reset and blur the
    // result.
    const unsigned effect = simple->playEffect(shortWav(), true);
    const int sound = AudioEngine::play2d(ogg(), true);
    simple->playBackgroundMusic(mp3(), true);
    bool called = false;
    AudioEngine::setFinishCallback(sound, [&](int, const std::string&) { called = true; });

    engine::Director::getInstance()->reset();
    // Has to be checked before the queries below, because they open the device again.
    EXPECT_FALSE(AudioDevice::getInstance()->isOpen());

    EXPECT_FALSE(simple->isEffectPlaying(effect));
    EXPECT_EQ(AudioEngine::getState(sound), engine::AudioState::Error);
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    // Finish callbacks run in frames, so a few must pass before their absence means anything.
    step(3);
    EXPECT_FALSE(called) << "closing is not an end by itself";
    EXPECT_TRUE(AudioDevice::getInstance()->isOpen()) << "queries reopened the device";
    EXPECT_NE(simple->playEffect(shortWav()), 0u);
}

TEST_F(AudioDeviceTest, VoicesBeyondTheInitialChannelsStillPlay)
{
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) {
        // Repeating sounds keep their voices, so the forty are held at the same time.
        ids.push_back(AudioEngine::play2d(shortWav(), true));
        ASSERT_NE(ids.back(), AudioEngine::INVALID_AUDIO_ID) << i;
    }
    for (int id : ids) {
        EXPECT_EQ(AudioEngine::getState(id), engine::AudioState::Playing) << id;
    }
}

// Runs that want silence, and machines without any sound output, open the dummy driver
// straight away instead of probing the real drivers (ALSA's probe alone sleeps 100 ms).
TEST_F(AudioDeviceTest, OpensTheDummyDriverStraightWhenPreferredOrWhenNoOutputCanExist)
{
    AudioDevice* device = AudioDevice::getInstance();
    device->close();
    unsetenv("SDL_AUDIODRIVER");
    device->setDummyDriverPreferred(true);
    const bool opened = device->open();
    device->setDummyDriverPreferred(false);
    ASSERT_TRUE(opened);
    EXPECT_EQ(device->driverName(), "dummy");
    EXPECT_TRUE(logged({"audio: no sound wanted, using the dummy driver"}));
    EXPECT_FALSE(logged({"no output device"}));

    device->close();
    const bool soundServer = std::getenv("PULSE_SERVER") || std::getenv("XDG_RUNTIME_DIR");
    if (soundServer || access("/dev/snd", F_OK) == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        GTEST_SKIP() << "this machine may have a sound output";
    }
    RestoreDummyDriver restore;
    ASSERT_TRUE(device->open());
    EXPECT_EQ(device->driverName(), "dummy");
    EXPECT_TRUE(logged({"audio: no sound device here, using the dummy driver"}));
}

// Runs that step game time faster than the device plays (the headless runner) can hold every
// voice at once: the oldest voice that does not repeat makes room, and ends for its owner.
TEST_F(AudioDeviceTest, WithEveryVoiceTakenTheOldestThatDoesNotRepeatMakesRoom)
{
    const std::string lasting = path("lasting.wav");
    // Thirty seconds, so that no voice comes free by itself during the test.
    writeWav(lasting, 30.0);
    // Started first, this is the oldest voice of all, but it repeats and has to be passed over;
    // the one started next is the one to go.
    const int repeating = AudioEngine::play2d(lasting, true);
    const int oldest = AudioEngine::play2d(lasting);
    bool oldestEnded = false;
    AudioEngine::setFinishCallback(oldest, [&](int, const std::string&) { oldestEnded = true; });
    // Counts from 2 because two voices are taken: 2 to 255 adds 254 and makes 256. The pool is
    // then full but nothing has had to give way, so the message must not be there yet.
    for (int i = 2; i < 256; ++i) ASSERT_NE(AudioEngine::play2d(lasting), AudioEngine::INVALID_AUDIO_ID) << i;
    EXPECT_FALSE(logged({"voices are busy"}));

    const int newest = AudioEngine::play2d(lasting);
    ASSERT_NE(newest, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(newest), engine::AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(repeating), engine::AudioState::Playing);
    // The sound that made room ends for its owner through the usual callback, which needs a frame.
    step(2);
    EXPECT_TRUE(oldestEnded);
    EXPECT_NE(AudioEngine::getState(oldest), engine::AudioState::Playing);
    EXPECT_TRUE(logged({"audio: all 256 voices are busy: the oldest stops for each new one"}));
}

}  // namespace
