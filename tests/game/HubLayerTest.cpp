// The HUD's lifeline boxes and money as a player meets them.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"

namespace {

using HubLayerTest = GameFixture;

// Plays the HUD through taps on its lifeline boxes and reads the outcome from the labels, the game
// layer's counters and the record of started sounds. Each test starts a game and waits for
// question 1 before its first tap. Boxes are addressed by index: 0 is 50:50, 2 calls the friend
// and 3 changes the question. A used box shows as selected and no longer takes touches, and a new
// game undoes both.
TEST_F(HubLayerTest, ChangingTheQuestionRestartsTheClockAt30)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    // Lets five seconds go first, so that the return to 30 can be seen.
    ASSERT_TRUE(runUntil([&] { return clock() == "25"; }, 6.0f));
    const int questions = played("play/ques1.mp3");
    engine().tap(lifeline(3));
    EXPECT_EQ(clock(), "30");
    EXPECT_EQ(game()->secondsLeft, 30);
    EXPECT_EQ(game()->judgeCountdown, 10);
    EXPECT_EQ(game()->level, 1);
    EXPECT_TRUE(lifeline(3)->isSelected());
    EXPECT_FALSE(lifeline(3)->isTouchEnabled());
    ASSERT_TRUE(waitForQuestion(1));
    EXPECT_EQ(played("play/ques1.mp3"), questions + 1);
    const int before = ticks();
    ASSERT_TRUE(runUntil([&] { return ticks() > before; }, 1.1f));
    EXPECT_TRUE(clock() == "29" || clock() == "28") << clock();  // one tick may fall in the opening
}

TEST_F(HubLayerTest, ALifelineTappedAfterAnAnswerIsSelectedIsRefusedAndStaysAvailable)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    engine().tap(answer(wrong()));
    ASSERT_EQ(game()->selectedAnswer, wrong());
    const std::string clockBefore = clock();
    for (int n = 0; n < static_cast<int>(kLifelineCount); ++n) {
        SCOPED_TRACE(n);
        engine().tap(lifeline(n));
        EXPECT_FALSE(lifeline(n)->isSelected());
        EXPECT_TRUE(lifeline(n)->isTouchEnabled());
    }
    EXPECT_EQ(scene()->getChildByName("HelpLayer"), nullptr);
    EXPECT_EQ(played("play/sound5050.mp3"), 0);
    EXPECT_EQ(played("play/ringback.mp3"), 0);
    // Each tick that sees a selection takes one off the countdown: after two such ticks, 8 is
    // left.
    EXPECT_EQ(game()->judgeCountdown, 10 - ticks(true));  // the question was not changed
    // 50:50 hides its answers three seconds after the tap, so a hide still waiting would show by
    // now.
    engine().advance(3.1f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(answer(i)->isVisible()) << i;
}

TEST_F(HubLayerTest, AReplayMakesEveryLifelineAvailableZeroesTheMoneyAndClosesTheOpenDialog)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    engine().tap(answer(right()));
    ASSERT_TRUE(waitForQuestion(2, 15.0f));
    ASSERT_EQ(money(), "200");
    // The friend comes last because an open dialog takes the touches meant for the other boxes.
    engine().tap(lifeline(0));
    engine().tap(lifeline(3));
    ASSERT_TRUE(waitForQuestion(2));
    engine().tap(lifeline(2));
    ASSERT_NE(scene()->getChildByName("HelpLayer"), nullptr);
    for (int n : {0, 2, 3}) ASSERT_TRUE(lifeline(n)->isSelected()) << n;

    // No frame is stepped before the checks below, so the reset has to be complete when
    // onNewGame() returns.
    scene()->onNewGame();
    EXPECT_EQ(scene()->getChildByName("HelpLayer"), nullptr);
    EXPECT_EQ(money(), "0");
    EXPECT_EQ(game()->money, 0);
    EXPECT_EQ(game()->level, 1);
    EXPECT_EQ(clock(), "30");
    for (int n = 0; n < static_cast<int>(kLifelineCount); ++n) {
        EXPECT_FALSE(lifeline(n)->isSelected()) << n;
        EXPECT_TRUE(lifeline(n)->isTouchEnabled()) << n;
    }
    // The boxes are really usable again: 50:50 works on the new game's first question.
    ASSERT_TRUE(waitForQuestion(1));
    engine().tap(lifeline(0));
    EXPECT_TRUE(lifeline(0)->isSelected());
    engine().advance(3.1f);
    int shown = 0;
    for (int i = 0; i < 4; ++i) shown += answer(i)->isVisible();
    EXPECT_EQ(shown, 2);
}

}  // namespace
