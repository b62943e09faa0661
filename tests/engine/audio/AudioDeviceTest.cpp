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

TEST_F(AudioDeviceTest, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen)
{
    AudioDevice* device = AudioDevice::getInstance();
    device->close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = device->open();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(device->driverName(), "dummy");
    EXPECT_TRUE(logged({"dummy"}));
    const int id = AudioEngine::play2d(shortWav());
    EXPECT_TRUE(waitFor([&] { return AudioEngine::getState(id) == engine::AudioState::Error; }));
}

TEST_F(AudioDeviceTest, DirectorResetClosesEverySoundAndTheNextUseReopens)
{
    auto* simple = engine::SimpleAudioEngine::getInstance();
    const unsigned effect = simple->playEffect(shortWav(), true);
    const int sound = AudioEngine::play2d(ogg(), true);
    simple->playBackgroundMusic(mp3(), true);
    bool called = false;
    AudioEngine::setFinishCallback(sound, [&](int, const std::string&) { called = true; });

    engine::Director::getInstance()->reset();
    EXPECT_FALSE(AudioDevice::getInstance()->isOpen());

    EXPECT_FALSE(simple->isEffectPlaying(effect));
    EXPECT_EQ(AudioEngine::getState(sound), engine::AudioState::Error);
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    step(3);
    EXPECT_FALSE(called) << "closing is not an end by itself";
    EXPECT_TRUE(AudioDevice::getInstance()->isOpen()) << "queries reopened the device";
    EXPECT_NE(simple->playEffect(shortWav()), 0u);
}

TEST_F(AudioDeviceTest, VoicesBeyondTheInitialChannelsStillPlay)
{
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) {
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
    const bool reopened = device->open();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(device->driverName(), "dummy");
    EXPECT_TRUE(logged({"audio: no sound device here, using the dummy driver"}));
}

}  // namespace
