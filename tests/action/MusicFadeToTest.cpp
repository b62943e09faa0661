// MusicFadeTo on the simple audio engine's music, on SDL's dummy output driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ActionFixture.h"
#include "action/MusicFadeTo.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "support/TestWav.h"

namespace {

// Plays a generated tone in a loop and checks how a fade changes the engine's volume and whether
// it pauses the music at the end. The audio engine is a shared singleton, so SetUp puts volume and
// playback into a known state and TearDown shuts the engine down and sets full volume again.
class MusicFadeToTest : public actiontest::ActionFixture {
protected:
    void SetUp() override
    {
        // Comes before any use of audio, since SDL reads the driver name when it opens its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ActionFixture::SetUp();
        music_ = engine().writablePath() + "music.wav";
        ASSERT_TRUE(testing_support::writeSineWav(music_, 5.0));
        audio()->setBackgroundMusicVolume(1.0f);
        audio()->playBackgroundMusic(music_, true);
        ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    }
    void TearDown() override
    {
        engine::SimpleAudioEngine::end();
        audio()->setBackgroundMusicVolume(1.0f);
        ActionFixture::TearDown();
    }
    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }

    std::string music_;
};

TEST_F(MusicFadeToTest, FadesFromTheVolumeAtStartAndPausesAtTheEndWhenAsked)
{
    for (bool pauseAtEnd : {false, true}) {
        SCOPED_TRACE(pauseAtEnd ? "pause at end" : "keep playing");
        // Set again in each round, because the round before left the volume at 0.2.
        audio()->setBackgroundMusicVolume(0.8f);
        node_->runAction(action::MusicFadeTo::create(1.0f, 0.2f, pauseAtEnd));
        step(30);
        // Half of the one-second fade: 0.8 + (0.2 - 0.8) * 0.5 = 0.5.
        EXPECT_NEAR(audio()->getBackgroundMusicVolume(), 0.5f, 0.01f);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        runToEnd(node_);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.2f);
        EXPECT_EQ(audio()->isBackgroundMusicPaused(), pauseAtEnd);
        audio()->resumeBackgroundMusic();
    }
}

}  // namespace
