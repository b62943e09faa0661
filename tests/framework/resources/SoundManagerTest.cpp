#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "framework/resources/SoundManager.h"
#include "support/TempDir.h"
#include "support/TestWav.h"

namespace {

// Sound state is read back from the engine's audio engine on SDL's dummy driver. The
// sounds are long enough to keep playing for the whole test.
class SoundManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        temp_ = std::make_unique<testing_support::TempDir>();
        dir_ = temp_->path().substr(0, temp_->path().size() - 1);
        ASSERT_TRUE(testing_support::writeSineWav(effect(), 20.0));
        ASSERT_TRUE(testing_support::writeSineWav(music(), 20.0));
    }
    static void TearDownTestSuite() { temp_.reset(); }

    void SetUp() override
    {
        engine::setLogEcho(false);
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // The manager lives for the process: put its switches back for the next test.
        sound()->enableEffect(true);
        sound()->enableBgm(true);
        engine::SimpleAudioEngine::end();
        engine::setLogSink(nullptr);
        engine::setLogEcho(true);
    }

    static std::string effect() { return dir_ + "/effect.wav"; }
    static std::string music() { return dir_ + "/music.wav"; }
    static vorn::SoundManager* sound() { return vorn::SoundManager::getInstance(); }
    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }

    std::vector<std::string> lines;

private:
    static std::unique_ptr<testing_support::TempDir> temp_;
    static std::string dir_;  // temp_'s path without its last slash
};
std::unique_ptr<testing_support::TempDir> SoundManagerTest::temp_;
std::string SoundManagerTest::dir_;

TEST_F(SoundManagerTest, EffectsOffPlayNothingAndResumeNothingButStillStopAndPause)
{
    const unsigned paused = sound()->play(effect());
    ASSERT_NE(paused, 0u);
    sound()->pause(paused);
    const unsigned playing = sound()->play(effect());
    ASSERT_TRUE(audio()->isEffectPlaying(playing));

    sound()->enableEffect(false);  // stops every effect, the paused one too
    EXPECT_FALSE(audio()->isEffectPlaying(playing));
    EXPECT_FALSE(audio()->isEffectPaused(paused));
    EXPECT_EQ(sound()->play(effect()), 0u);

    // Pause an effect started behind the manager's back: resume must not reach it.
    const unsigned direct = audio()->playEffect(effect());
    sound()->pause(direct);
    EXPECT_TRUE(audio()->isEffectPaused(direct));
    sound()->resume(direct);
    sound()->resumeAll();
    EXPECT_TRUE(audio()->isEffectPaused(direct));
    sound()->stop(direct);
    EXPECT_FALSE(audio()->isEffectPaused(direct));

    const unsigned other = audio()->playEffect(effect());
    sound()->pauseAll();
    EXPECT_TRUE(audio()->isEffectPaused(other));
    sound()->stopAll();
    EXPECT_FALSE(audio()->isEffectPaused(other));

    sound()->enableEffect(true);  // turning effects on starts nothing
    EXPECT_FALSE(audio()->isEffectPlaying(other));
    const unsigned again = sound()->play(effect());
    EXPECT_TRUE(audio()->isEffectPlaying(again));
}

TEST_F(SoundManagerTest, MusicOffIgnoresPlayAndTurningItOnOnlyResumes)
{
    sound()->enableBgm(false);
    sound()->playBgm(music(), true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    sound()->enableBgm(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());  // no music until the next playBgm

    sound()->playBgm(music(), true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    sound()->enableBgm(false);
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    sound()->resumeBgm();  // ignored while off
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    sound()->enableBgm(true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    sound()->stopBgm();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, TheCurrentValueAgainChangesNothing)
{
    sound()->playBgm(music(), true);
    sound()->pauseBgm();
    sound()->enableBgm(true);  // already on: no resume
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());

    const unsigned id = sound()->play(effect());
    sound()->enableEffect(true);  // already on: no stop
    EXPECT_TRUE(audio()->isEffectPlaying(id));

    sound()->enableBgm(false);
    sound()->resumeBgm();
    sound()->enableBgm(false);  // already off: no pause or resume
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
}

TEST_F(SoundManagerTest, ListsLoadAndReleaseThroughTheAudioEngine)
{
    const std::string a = effect();
    const std::string b = music();
    sound()->addEffects("scene", a.c_str(), b.c_str(), nullptr);
    sound()->addBgm("scene", b.c_str());
    sound()->load("scene", true);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "load effect: " + a), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "load effect: " + b), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "load bgm: " + b), lines.end());
    lines.clear();
    sound()->unloadEffects("scene", nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"unload effect: " + a, "unload effect: " + b}));
    lines.clear();
    sound()->unload("scene");  // effects already at zero go negative silently; bgm releases
    EXPECT_EQ(lines, (std::vector<std::string>{"unload bgm: " + b}));
    sound()->addCommonEffects(nullptr);  // a null first argument does nothing
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SoundManagerTest, ANullSetKeyAddsNothing)
{
    const std::string a = effect();
    // The manager lives for the process, so earlier tests may have left counts behind.
    const int effects = sound()->getEffectLoader().getCount(a);
    const int bgms = sound()->getBgmLoader().getCount(a);
    sound()->addEffect(nullptr, a.c_str());
    sound()->addEffects(nullptr, a.c_str(), nullptr);
    sound()->addBgm(nullptr, a.c_str());
    sound()->addBgms(nullptr, a.c_str(), nullptr);
    EXPECT_EQ(sound()->getEffectLoader().getCount(a), effects);
    EXPECT_EQ(sound()->getBgmLoader().getCount(a), bgms);
    EXPECT_FALSE(sound()->getEffectLoader().hasSet(""));
    EXPECT_FALSE(sound()->getBgmLoader().hasSet(""));
}

}  // namespace
