// The probe of the running scene, as the desktop runner asks it: what is on screen, which
// answer is right, whether a tap would count, which lifelines are used, which dialog is open.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/FailLayer.h"
#include "game/GameProbe.h"
#include "game/GameoverLayer.h"
#include "game/Lifelines.h"

namespace {

using GameProbeTest = GameFixture;

// Each call asks the director for the scene running at that moment, so a condition polled by
// runUntil follows the game as it moves on, across scene switches too.
GameProbe running()
{
    return GameProbe(engine::Director::getInstance()->getRunningScene());
}

TEST_F(GameProbeTest, WithoutAGameSceneItSeesNoGame)
{
    const GameProbe nothing(nullptr);
    EXPECT_FALSE(nothing.hasGame());
    EXPECT_FALSE(nothing.gameShown());
    EXPECT_EQ(nothing.rightAnswer(), -1);
    EXPECT_EQ(nothing.answer(0), nullptr);
    EXPECT_EQ(nothing.lifelineBox(0), nullptr);
    // With no game a lifeline reads as used, so a caller looking for one to tap finds none.
    EXPECT_TRUE(nothing.lifelineUsed(0));
    EXPECT_EQ(nothing.endDialog(), GameProbe::EndDialog::None);
    EXPECT_EQ(nothing.endDialogButton(true), nullptr);
}

TEST_F(GameProbeTest, SeesTheQuestionItsRightAnswerAndWhenTapsCount)
{
    startGame();
    // One frame in, the game is on screen but its first question has not opened, so all four
    // answers must still refuse taps.
    engine().step();
    {
        const GameProbe opening = running();
        ASSERT_TRUE(opening.gameShown());
        EXPECT_FALSE(opening.questionOpen());
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(opening.answerTakesTaps(i)) << i;
    }
    ASSERT_TRUE(waitForQuestion(1));
    const GameProbe game = running();
    EXPECT_TRUE(game.questionOpen());
    EXPECT_TRUE(game.hasQuestion());
    EXPECT_TRUE(game.clockRunning());
    EXPECT_EQ(game.level(), 1);
    EXPECT_EQ(game.rightAnswer(), right());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game.answer(i), answer(i)) << i;
        EXPECT_TRUE(game.answerShown(i)) << i;
        EXPECT_TRUE(game.answerTakesTaps(i)) << i;
    }
    EXPECT_EQ(game.answer(4), nullptr);
    EXPECT_EQ(game.answer(-1), nullptr);
    engine().tap(answer(right()));
    EXPECT_EQ(running().selectedAnswer(), right());
    // Judging the right answer stops the clock. The answers are still on the board then, but a tap
    // on them no longer counts.
    ASSERT_TRUE(runUntil([&] { return !running().clockRunning(); }, 12.0f));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(running().answerTakesTaps(i)) << i;  // judged
}

TEST_F(GameProbeTest, SeesEachLifelineUsedAndTheDialogOfTheCall)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    for (std::size_t i = 0; i < kLifelines.size(); ++i) {
        EXPECT_EQ(running().lifelineBox(i), lifeline(static_cast<int>(i))) << i;
        EXPECT_FALSE(running().lifelineUsed(i)) << i;
    }
    EXPECT_EQ(running().lifelineBox(kLifelines.size()), nullptr);
    const std::size_t call = 2;
    // The index is a position in kLifelines and the kind is the entry's own number; this stops the
    // test if the table is reordered.
    ASSERT_EQ(kLifelines[call].kind, 2);  // call a friend
    engine().tap(lifeline(static_cast<int>(call)));
    EXPECT_TRUE(running().lifelineUsed(call));
    EXPECT_TRUE(running().lifelineDialogShown());
    for (std::size_t i = 0; i < kLifelines.size(); ++i) {
        if (i != call) {
            EXPECT_FALSE(running().lifelineUsed(i)) << i;
        }
    }
    // Nothing taps the dialog here: it has to go away by itself within 8 seconds.
    ASSERT_TRUE(runUntil([&] { return !running().lifelineDialogShown(); }, 8.0f));
    // Lifeline 0 was seen unused in the loop above, so only the hidden hub can make it read as
    // used now.
    hub()->setVisible(false);  // a box not on screen counts as used: nothing to tap
    EXPECT_TRUE(running().lifelineUsed(0));
}

TEST_F(GameProbeTest, SeesTheEndDialogAndItsButtons)
{
    // A wrong first answer leaves nothing won and brings Fail; one right answer before it leaves
    // 200 and brings Gameover.
    const struct {
        bool money;
        GameProbe::EndDialog dialog;
    } cases[] = {{false, GameProbe::EndDialog::Fail}, {true, GameProbe::EndDialog::Gameover}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        startGame();
        ASSERT_TRUE(waitForQuestion(1));
        if (c.money) {
            engine().tap(answer(right()));
            ASSERT_TRUE(waitForQuestion(2, 15.0f));
        }
        EXPECT_EQ(running().endDialog(), GameProbe::EndDialog::None);
        engine().tap(answer(wrong()));
        // A wrong answer is judged on the sixth to tenth one-second tick and the dialog follows 3
        // seconds later, about 13 seconds at the latest, so 15 is enough.
        ASSERT_TRUE(runUntil([&] { return running().endDialog() != GameProbe::EndDialog::None; }, 15.0f));
        const GameProbe over = running();
        EXPECT_EQ(over.endDialog(), c.dialog);
        ASSERT_NE(over.endDialogButton(true), nullptr);
        EXPECT_EQ(over.endDialogButton(true)->getName(), "bt1");
        EXPECT_EQ(over.endDialogButton(false)->getName(), "bt2");
        // Leaves the ended game, so the next case starts without its dialog and the check for None
        // holds; the second advanced gives the transition time to run.
        manager()->switchScene<WellcomeScene>(vorn::TILE_FADE, true);
        engine().advance(1.0f);
    }
}

}  // namespace
