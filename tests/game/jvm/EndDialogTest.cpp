// The end dialogs as a player meets them: a game lost or won for real through taps, then
// replay within the daily limit or after the rewarded video, and quit to the welcome screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameHostFixture.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

using EndDialogTest = GameHostFixture;

bool has(const std::vector<std::string>& said, const char* method)
{
    return std::find(said.begin(), said.end(), method) != said.end();
}

// A new game is on screen: question 1 open, the money "0", the clock full.
#define EXPECT_NEW_GAME()                        \
    do {                                         \
        EXPECT_TRUE(waitForQuestion(1));         \
        EXPECT_EQ(game()->money, 0);             \
        EXPECT_EQ(money(), "0");                 \
        EXPECT_EQ(game()->selectedAnswer, -1);   \
    } while (0)

// A replay shows the banner (the dialog, the new game and its question each ask for it)
// and no ad.
#define EXPECT_BANNERS_ONLY(said)                                                                       \
    do {                                                                                               \
        const std::vector<std::string> calls = (said);                                                 \
        EXPECT_FALSE(calls.empty());                                                                   \
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "showBannerBottom"), long(calls.size()))      \
            << testing::PrintToString(calls);                                                          \
    } while (0)

TEST_F(EndDialogTest, ReplayStartsTheTwentiethGameButAtTheLimitOffersTheVideoWhoseEndStartsOne)
{
    ASSERT_NE(startGame(), nullptr);
    ASSERT_TRUE(waitForQuestion(1));

    // 19 games today: replay starts the 20th at once and the dialog goes.
    setGamesToday(19);
    FailLayer* fail = loseNow<FailLayer>();
    ASSERT_NE(fail, nullptr);
    ASSERT_TRUE(waitForButtons(fail));
    host();
    engine().tap(fail->getChildByName("bt1"));
    EXPECT_EQ(gamesToday(), 20);
    EXPECT_EQ(endDialog<FailLayer>(), nullptr);
    EXPECT_BANNERS_ONLY(hostMethods());
    EXPECT_NEW_GAME();

    // 20: replay opens the message box over the dialog instead; cancel leaves the dialog.
    fail = loseNow<FailLayer>();
    ASSERT_NE(fail, nullptr);
    ASSERT_TRUE(waitForButtons(fail));
    host();
    engine().tap(fail->getChildByName("bt1"));
    MessageBoxLayer* box = messageBox(fail);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxText(box), "Bạn đã chơi 20/20 lượt hôm nay. Xem một video ngắn để chơi tiếp nhé?");
    EXPECT_EQ(gamesToday(), 20);
    engine().tap(boxButton(box, "button2"));
    EXPECT_EQ(messageBox(fail), nullptr);
    EXPECT_EQ(endDialog<FailLayer>(), fail);
    EXPECT_TRUE(host().empty());

    // Confirm: the desktop host ends the video at once and reports it through the native
    // entry point; the day's count restarts and the new game is counted.
    engine().tap(fail->getChildByName("bt1"));
    box = messageBox(fail);
    ASSERT_NE(box, nullptr);
    engine().tap(boxButton(box, "button1"));
    const std::vector<std::string> said = host();
    ASSERT_FALSE(said.empty());
    ASSERT_EQ(said.front().rfind("showVideo ", 0), 0u) << said.front();
    std::vector<std::string> after;
    for (size_t i = 1; i < said.size(); ++i) after.push_back(said[i].substr(0, said[i].find(' ')));
    EXPECT_BANNERS_ONLY(after);
    EXPECT_EQ(gamesToday(), 1);
    EXPECT_EQ(endDialog<FailLayer>(), nullptr);
    EXPECT_NEW_GAME();

    // The host reporting the same video's end again changes nothing: no second reset, no
    // second new game, nothing touched of the closed box and dialog.
    engine().tap(answer(right()));
    engine().step(5);
    reportVideoCompleted(std::strtoll(said.front().substr(10).c_str(), nullptr, 10));
    engine().step(2);
    EXPECT_EQ(gamesToday(), 1);
    EXPECT_NE(game()->selectedAnswer, -1);
    EXPECT_TRUE(host().empty());
}

TEST_F(EndDialogTest, TheGameOverDialogWritesTheMoneyOnItsPictureShowsItsAdAndReplays)
{
    ASSERT_NE(startGame(), nullptr);
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(waitForQuestion(level));
        engine().tap(answer(right()));
    }
    ASSERT_TRUE(waitForQuestion(3, 15.0f));
    host();
    GameoverLayer* over = loseNow<GameoverLayer>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getName(), "GameoverLayer");
    EXPECT_EQ(over->getLocalZOrder(), GameoverLayer::kZOrder);
    EXPECT_TRUE(has(hostMethods(), "loadAd"));  // the ad shows as the dialog opens

    engine::Sprite* picture = childOf<engine::Sprite>(over);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture(), engine::TextureCache::getInstance()->addImage("sec.png"));
    auto* amount = childOf<engine::Label>(picture);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "600");
    EXPECT_EQ(amount->getPosition(), engine::Vec2(picture->getContentSize().width / 2.0f,
                                                   picture->getContentSize().height / 2.0f - 60.0f));

    ASSERT_TRUE(waitForButtons(over));
    EXPECT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(over->getChildByName("bt1")->getPosition(), engine::Vec2(200.0f, 100.0f));
    EXPECT_EQ(over->getChildByName("bt2")->getPosition(), engine::Vec2(600.0f, 100.0f));
    engine().tap(over->getChildByName("bt1"));
    EXPECT_EQ(endDialog<GameoverLayer>(), nullptr);
    EXPECT_NEW_GAME();
}

// Quit: back to the welcome scene that started the game, with the game scene dropped; the
// fail dialog shows an ad then, the game-over dialog (which showed one when it opened) not.
TEST_F(EndDialogTest, QuittingTheFailDialogShowsAnAdAndTheGameOverDialogNone)
{
    ASSERT_NE(openWelcome(), nullptr);
    ASSERT_TRUE(startFromWelcome());
    FailLayer* fail = loseNow<FailLayer>();
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->getName(), "FailLayer");
    ASSERT_TRUE(waitForButtons(fail));
    host();
    engine().tap(fail->getChildByName("bt2"));
    // The ad, after the switch has begun: the welcome scene's entry (its banner) follows.
    EXPECT_EQ(hostMethods(), std::vector<std::string>({"hideBanner", "loadAd", "showBannerBottom"}));
    ASSERT_TRUE(runUntil([&] { return settledScene() != nullptr; }, 3.0f));
    EXPECT_EQ(settledScene(), manager()->getScene<WellcomeScene>());
    EXPECT_EQ(engine().director()->getSceneStack().size(), 1u);
    EXPECT_FALSE(gameMade());
    EXPECT_TRUE(host().empty());

    ASSERT_TRUE(startFromWelcome());
    engine().tap(answer(right()));
    ASSERT_TRUE(waitForQuestion(2, 15.0f));
    GameoverLayer* over = loseNow<GameoverLayer>();
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(waitForButtons(over));
    host();
    engine().tap(over->getChildByName("bt2"));
    EXPECT_EQ(hostMethods(), std::vector<std::string>({"showBannerBottom"}));  // the welcome's entry only
    ASSERT_TRUE(runUntil([&] { return settledScene() != nullptr; }, 3.0f));
    EXPECT_EQ(settledScene(), manager()->getScene<WellcomeScene>());
    EXPECT_EQ(engine().director()->getSceneStack().size(), 1u);
    EXPECT_FALSE(gameMade());
}

}  // namespace
