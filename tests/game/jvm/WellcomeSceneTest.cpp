// The welcome screen as a player meets it, with the host in the loop: the loading layer,
// then the stage and its controls; start within the daily limit, the sound switch, the
// other button and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHostFixture.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/KeyCode.h"
#include "engine/ui/ImageView.h"
#include "framework/resources/LoadResourceLayer.h"
#include "framework/ui/Blink.h"

namespace {

using WellcomeSceneTest = GameHostFixture;

engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }

TEST_F(WellcomeSceneTest, TheLoadingLayerComesFirstThenTheStageTheControlsTheMusicAndTheBanner)
{
    setSound(true);
    WellcomeScene* welcome = manager()->getScene<WellcomeScene>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(hostMethods(), std::vector<std::string>({"showBannerBottom"}));  // init
    EXPECT_NE(childOf<vorn::LoadResourceLayer>(welcome), nullptr);
    EXPECT_EQ(childOf<WellcomeLayer>(welcome), nullptr);

    engine().runScene(welcome->getScene());
    EXPECT_EQ(hostMethods(), std::vector<std::string>({"showBannerBottom"}));  // the entry
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getPlayingMusicFile(), "background_music.mp3");

    ASSERT_NE(openWelcome(), nullptr);
    EXPECT_EQ(childOf<vorn::LoadResourceLayer>(welcome), nullptr);
    WellcomeLayer* controls = welcomeLayer();
    EXPECT_EQ(controls->getLocalZOrder(), 3);
    // The flashing lights: the second stage picture runs the blink for ever.
    int blinking = 0;
    for (engine::Node* child : welcome->getChildren()) {
        if (dynamic_cast<engine::ui::ImageView*>(child) && child->getNumberOfRunningActions() == 1) ++blinking;
    }
    EXPECT_EQ(blinking, 1);
    engine::ui::CheckBox* sound = soundSwitch();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isSelected());
    EXPECT_EQ(sound->getAnchorPoint(), engine::Vec2(1.0f, 1.0f));
    EXPECT_EQ(sound->getPosition(), engine::Vec2(790.0f, 470.0f));
    engine::ui::Button* start = buttonTitled(controls, "btn_start");
    engine::ui::Button* other = buttonTitled(controls, "btn_other");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(start->getPosition(), engine::Vec2(10.0f, 240.0f));
    EXPECT_EQ(other->getPosition(), engine::Vec2(10.0f, 150.0f));

    host();
    engine().tap(other);
    EXPECT_EQ(hostMethods(), std::vector<std::string>({"openMarket"}));

    // The score callbacks, which no screen of this game calls.
    welcome->postScoreCallBack(nullptr);
    welcome->listScoreCallBack(nullptr);
    EXPECT_EQ(host(), std::vector<std::string>(2, "showMessage Bạn đã ghi điểm thành công"));
}

// Start plays the intro, then opens the game; the game scene is made (and the game
// counted) only then. Counted in frames of 1/60 s from the tap's own frame, which runs the
// handler: a timer added there may count that frame or start in the next (see the report
// on the engine's timing), so each delay allows those two frames.
class WellcomeStartTest : public WellcomeSceneTest {
protected:
    int framesFromTapToGame(bool sound)
    {
        setSound(sound);
        if (!openWelcome()) return -1;
        sounds.clear();
        engine().tap(buttonTitled(welcomeLayer(), "btn_start"));
        EXPECT_EQ(played("play/gofind.mp3"), sound ? 1 : 0);
        int frames = 1;
        for (; !gameMade() && frames < 400; ++frames) engine().step();
        EXPECT_EQ(gamesToday(), 1);  // the game scene's creation counted the one game
        EXPECT_TRUE(runUntil([&] { return settledScene() == manager()->getScene<GameScene>(); }, 2.0f));
        EXPECT_EQ(engine().director()->getSceneStack().size(), 2u);
        return frames;
    }
};

TEST_F(WellcomeStartTest, WithSoundTheGameOpensThreeSecondsAfterTheIntro)
{
    const int frames = framesFromTapToGame(true);
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 181);
}

TEST_F(WellcomeStartTest, WithoutSoundTheGameOpensOnTheNextFrame)
{
    const int frames = framesFromTapToGame(false);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 2);
}

// A second tap before the game opens plays the intro again and waits anew; one game opens.
TEST_F(WellcomeStartTest, ASecondTapRestartsTheWaitAndOpensOneGame)
{
    setSound(true);
    ASSERT_NE(openWelcome(), nullptr);
    sounds.clear();
    engine::ui::Button* start = buttonTitled(welcomeLayer(), "btn_start");
    engine().tap(start);
    engine().advance(1.0f);
    engine().tap(start);
    EXPECT_EQ(played("play/gofind.mp3"), 2);
    engine().advance(2.9f);
    EXPECT_FALSE(gameMade());
    engine().advance(0.2f);
    EXPECT_TRUE(gameMade());
    ASSERT_TRUE(runUntil([&] { return settledScene() == manager()->getScene<GameScene>(); }, 2.0f));
    engine().advance(4.0f);
    EXPECT_EQ(engine().director()->getSceneStack().size(), 2u);
    EXPECT_EQ(gamesToday(), 1);
}

TEST_F(WellcomeSceneTest, TheSoundSwitchStoresMusicAndStopsOrStartsTheMusic)
{
    ASSERT_NE(openWelcome(), nullptr);
    engine::ui::CheckBox* sound = soundSwitch();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->isSelected());  // nothing stored: off
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    engine().tap(sound);
    EXPECT_TRUE(sound->isSelected());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("music", false));
    EXPECT_TRUE(vorn::SoundManager::getInstance()->isBgmEnabled());
    EXPECT_TRUE(vorn::SoundManager::getInstance()->isEffectEnabled());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getPlayingMusicFile(), "background_music.mp3");

    engine().tap(sound);
    EXPECT_FALSE(sound->isSelected());
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("music", true));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(vorn::SoundManager::getInstance()->isEffectEnabled());
    sounds.clear();
    vorn::SoundManager::getInstance()->play("play/gofind.mp3");
    EXPECT_TRUE(sounds.empty());
}

// At the limit start offers the video instead of a game; after it the count is 0 and
// start opens the game.
TEST_F(WellcomeSceneTest, AtTheLimitStartOffersTheVideoAndAfterItStartWorks)
{
    ASSERT_NE(openWelcome(), nullptr);
    setGamesToday(20);
    engine::ui::Button* start = buttonTitled(welcomeLayer(), "btn_start");
    engine().tap(start);
    engine().step(2);
    EXPECT_FALSE(gameMade());
    MessageBoxLayer* box = messageBox(welcomeLayer());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxText(box), "Bạn đã chơi 20/20 lượt hôm nay. Xem một video ngắn để chơi tiếp nhé?");
    host();
    engine().tap(boxButton(box, "button1"));
    EXPECT_EQ(hostMethods().at(0), "showVideo");
    EXPECT_EQ(gamesToday(), 0);
    EXPECT_EQ(messageBox(welcomeLayer()), nullptr);
    EXPECT_FALSE(gameMade());  // the player taps start again

    ASSERT_TRUE(startFromWelcome());
    EXPECT_EQ(gamesToday(), 1);
}

// The back key on the welcome screen: an ad, then the game manager: on the last scene the
// first press asks for a second one ("TapQuit"), the second quits.
TEST_F(WellcomeSceneTest, TheBackKeyShowsAnAdThenAsksForASecondPressThenQuits)
{
    ASSERT_NE(openWelcome(), nullptr);
    host();
    engine().pressKey(engine::KeyCode::Back);
    engine().releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(host(), std::vector<std::string>({"hideBanner", "loadAd", "showMessage " + vorn::LocalizedString("TapQuit")}));
    EXPECT_FALSE(engine().director()->hasEnded());

    engine().pressKey(engine::KeyCode::Back);
    engine().releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(hostMethods(), std::vector<std::string>({"hideBanner", "loadAd"}));
    engine().step();
    EXPECT_TRUE(engine().director()->hasEnded());
}

// One whole visit: start, lose, quit from the end dialog; the welcome scene is on the stack
// once, so the back key asks for the second press instead of leaving it for itself. Its
// return starts the music again, which the game had stopped.
TEST_F(WellcomeSceneTest, AfterAGameTheBackKeyOnTheWelcomeScreenAsksToQuit)
{
    setSound(true);
    ASSERT_NE(openWelcome(), nullptr);
    ASSERT_TRUE(startFromWelcome());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    FailLayer* fail = loseNow<FailLayer>();
    ASSERT_NE(fail, nullptr);
    ASSERT_TRUE(waitForButtons(fail));
    engine().tap(fail->getChildByName("bt2"));
    ASSERT_TRUE(runUntil([&] { return settledScene() == manager()->getScene<WellcomeScene>(); }, 3.0f));
    EXPECT_EQ(engine().director()->getSceneStack().size(), 1u);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getPlayingMusicFile(), "background_music.mp3");

    host();
    engine().pressKey(engine::KeyCode::Back);
    engine().releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(host(), std::vector<std::string>({"hideBanner", "loadAd", "showMessage " + vorn::LocalizedString("TapQuit")}));
    engine().step(30);
    EXPECT_EQ(settledScene(), manager()->getScene<WellcomeScene>());
    EXPECT_EQ(engine().director()->getSceneStack().size(), 1u);
}

}  // namespace
