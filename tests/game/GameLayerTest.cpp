// A game played through the harness as a player plays it: taps on the answers, the clock's
// ticks counted from its log lines, the sounds from the sound manager, over the shipped
// question bank unless a test writes its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/ui/ImageView.h"
#include "game/FailLayer.h"
#include "game/GameoverLayer.h"

namespace {

class GameLayerTest : public GameFixture {
protected:
    static engine::ui::ImageView* overlay(engine::Node* button)
    {
        return dynamic_cast<engine::ui::ImageView*>(button->getChildByTag(100));
    }
    int verdicts()
    {
        int count = 0;
        for (const std::string& line : engine().logLines()) count += line.rfind("Cau tra loi dung la ", 0) == 0;
        return count;
    }
    // Picks `index` on the question on screen and steps until it is judged; the number of
    // ticks that saw the selection, the judging one included.
    int pickAndJudge(int index)
    {
        const int before = verdicts();
        const int ticksBefore = ticks(true);
        engine().tap(answer(index));
        EXPECT_TRUE(runUntil([&] { return verdicts() > before; }, 12.0f));
        return ticks(true) - ticksBefore;
    }
    // Clears an end dialog and starts the next game as its replay button would.
    void replay()
    {
        for (engine::Node* parent : {static_cast<engine::Node*>(scene()), static_cast<engine::Node*>(game())}) {
            if (auto* fail = childOf<FailLayer>(parent)) fail->removeFromParent();
            if (auto* over = childOf<GameoverLayer>(parent)) over->removeFromParent();
        }
        scene()->onNewGame();
    }
};

TEST_F(GameLayerTest, FourteenRightAnswersWinEveryPrizeAndEndWithoutAFifteenthQuestion)
{
    startGame();
    int total = 0;
    for (int level = 1; level <= kGameRules.levels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(waitForQuestion(level, 15.0f));
        EXPECT_EQ(money(), std::to_string(total));
        EXPECT_EQ(textOf(game()->getChildByName("tabMoney")), std::to_string(kGameRules.prize(level)));
        EXPECT_EQ(played("play/ques" + std::to_string(level) + ".mp3"), 1);
        pickAndJudge(right());
        total += kGameRules.prize(level);
    }
    ASSERT_TRUE(runUntil([&] { return childOf<GameoverLayer>(scene()) != nullptr; }, 5.0f));
    EXPECT_EQ(total, 274200);
    EXPECT_EQ(money(), "274200");
    EXPECT_EQ(game()->money, 274200);
    EXPECT_TRUE(showsText(childOf<GameoverLayer>(scene()), "274200"));
    EXPECT_EQ(played("play/pass14.mp3"), 1);
    EXPECT_TRUE(engine().logContains(" Game Over"));
    // The clock stays stopped and nothing more is asked.
    const int ticksAtEnd = ticks();
    engine().advance(35.0f);
    EXPECT_EQ(ticks(), ticksAtEnd);
    EXPECT_EQ(played("play/ques15.mp3"), 0);
    EXPECT_EQ(childOf<FailLayer>(scene()), nullptr);
    // One stage light stays per right answer; every flashing copy went after its 5 seconds.
    int lights = 0, flashing = 0;
    for (engine::Node* child : scene()->getChildren()) {
        auto* light = dynamic_cast<engine::ui::ImageView*>(child);
        if (!light || light->getTextureName() != "ashome.png") continue;
        (child->getLocalZOrder() == 1 ? lights : flashing) += 1;
    }
    EXPECT_EQ(lights, 14);
    EXPECT_EQ(flashing, 0);
}

TEST_F(GameLayerTest, AWrongAnswerEndsWithTheDialogItsMoneyEarns)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    const int picked = wrong();
    const int rightOne = right();
    pickAndJudge(picked);
    // The verdict: the right and the chosen answers blink, the chosen answer's lose voice.
    EXPECT_EQ(overlay(answer(rightOne))->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(overlay(answer(picked))->getNumberOfRunningActions(), 1u);
    const char* loses[4] = {"play/lose_a.mp3", "play/lose_b.mp3", "play/lose_c.mp3", "play/lose_d.mp3"};
    EXPECT_EQ(played(loses[picked]), 1);
    EXPECT_EQ(childOf<FailLayer>(game()), nullptr);
    // Three seconds later: nothing won, the fail dialog over the question layer.
    ASSERT_TRUE(runUntil([&] { return childOf<FailLayer>(game()) != nullptr; }, 3.1f));
    EXPECT_EQ(played("play/lose.mp3"), 1);
    EXPECT_EQ(played("play/win.mp3"), 0);

    // With one right answer behind it, the game-over dialog shows the 200 won.
    replay();
    ASSERT_TRUE(waitForQuestion(1));
    EXPECT_EQ(money(), "0");
    pickAndJudge(right());
    ASSERT_TRUE(waitForQuestion(2));
    EXPECT_EQ(money(), "200");
    pickAndJudge(wrong());
    ASSERT_TRUE(runUntil([&] { return childOf<GameoverLayer>(game()) != nullptr; }, 3.1f));
    EXPECT_TRUE(showsText(childOf<GameoverLayer>(game()), "200"));
    EXPECT_EQ(played("play/win.mp3"), 1);
    EXPECT_EQ(played("play/lose.mp3"), 1);
}

TEST_F(GameLayerTest, TheClockRunsOutOnTheTickAfterItShowedZeroAndAWaitingAnswerIsNeverJudged)
{
    struct Case {
        const char* name;
        const char* pickAt;  // the clock's text when an answer is picked; null: none
    };
    const Case cases[] = {{"no selection", nullptr}, {"right answer picked at 3", "3"}};
    startGame();
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) replay();
        first = false;
        ASSERT_TRUE(waitForQuestion(1));
        const int outOfTime = played("play/out_of_time.mp3");
        if (c.pickAt) {
            ASSERT_TRUE(runUntil([&] { return clock() == c.pickAt; }, 30.0f));
            engine().tap(answer(right()));
        }
        ASSERT_TRUE(runUntil([&] { return clock() == "0"; }, 30.0f));
        EXPECT_TRUE(game()->clockRunning);
        EXPECT_EQ(childOf<FailLayer>(scene()), nullptr);
        const int ticksAtZero = ticks();
        ASSERT_TRUE(runUntil([&] { return !game()->clockRunning; }, 1.1f));
        EXPECT_EQ(ticks(), ticksAtZero);  // the expiring tick shows and logs nothing
        EXPECT_NE(childOf<FailLayer>(scene()), nullptr);
        EXPECT_EQ(clock(), "0");
        // The fail dialog's own sound and the tick's.
        EXPECT_EQ(played("play/out_of_time.mp3") - outOfTime, 2);
        EXPECT_EQ(verdicts(), 0);
        engine().advance(12.0f);
        EXPECT_EQ(verdicts(), 0);
    }
}

TEST_F(GameLayerTest, TheFirstTickShows29AndARightAnswerPickedBeforeItIsJudgedThereWithTheFastFanfare)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    ASSERT_EQ(ticks(), 0);
    EXPECT_EQ(clock(), "30");
    engine().tap(answer(right()));
    EXPECT_TRUE(engine().logContains(std::string("Ban chon phuong an ") + "ABCD"[right()] + " "));
    ASSERT_TRUE(runUntil([&] { return ticks() == 1; }, 1.0f));
    EXPECT_EQ(clock(), "29");
    EXPECT_EQ(verdicts(), 1);
    EXPECT_EQ(played("play/true_fast.mp3"), 1);
    EXPECT_FALSE(game()->clockRunning);
    EXPECT_EQ(overlay(answer(right()))->getNumberOfRunningActions(), 1u);

    // A later question restarts the clock at 30, and its first tick shows 29 too. The next
    // question comes 3 seconds after a judging tick, so that tick may share its frame.
    const int before = ticks();
    ASSERT_TRUE(runUntil([&] { return game()->level == 2; }, 3.1f));
    if (clock() == "30") {
        ASSERT_TRUE(runUntil([&] { return ticks() > before; }, 1.1f));
    }
    EXPECT_EQ(ticks() - before, 1);
    EXPECT_EQ(clock(), "29");
}

TEST_F(GameLayerTest, AWrongAnswerIsRevealedOnTheSixthToTenthTickThatSawIt)
{
    startGame();
    std::set<int> seen;
    for (unsigned s : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE(s);
        if (s != 1u) replay();
        ASSERT_TRUE(waitForQuestion(1));
        // The draws each tick with a selection makes, in order: randInt(1, 5) against the
        // countdown, then (when that does not judge) randInt(2, 5) against the elapsed time.
        seed(s);
        int expected = 0;
        for (int k = 1; k <= 10 && expected == 0; ++k) {
            if ((10 - k) - engine::randInt(1, 5) < 0) expected = k;
            else engine::randInt(2, 5);
        }
        seed(s);
        const int picked = wrong();
        const int rightOne = right();
        const int k = pickAndJudge(picked);
        EXPECT_GE(k, 6);
        EXPECT_LE(k, 10);
        EXPECT_EQ(k, expected);
        seen.insert(k);
        EXPECT_EQ(overlay(answer(rightOne))->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(overlay(answer(picked))->getNumberOfRunningActions(), 1u);
        ASSERT_TRUE(runUntil([&] { return childOf<FailLayer>(game()) != nullptr; }, 3.1f));
    }
    // The suspense is drawn, not fixed.
    EXPECT_GT(seen.size(), 1u);
}

// Once judged, right or wrong, the answer stands: another tap in the 3 seconds of the
// verdict neither moves the highlight nor speaks its letter. The next question takes taps.
TEST_F(GameLayerTest, AJudgedAnswerStandsUntilTheNextQuestion)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    for (bool pickRight : {true, false}) {
        SCOPED_TRACE(pickRight ? "right" : "wrong");
        const int picked = pickRight ? right() : wrong();
        const int other = pickRight ? wrong() : right();
        pickAndJudge(picked);
        const std::vector<std::string> heard = sounds;
        engine().tap(answer(other));
        EXPECT_EQ(game()->selectedAnswer, picked);
        EXPECT_TRUE(answer(picked)->isSelected());
        EXPECT_FALSE(answer(other)->isSelected());
        EXPECT_EQ(sounds, heard);
        if (pickRight) {
            ASSERT_TRUE(waitForQuestion(2));
        }
    }
}

// The next question folds the last one's texts away for 0.3 seconds before its own come
// in; a tap then chooses nothing, for neither question.
TEST_F(GameLayerTest, ATapWhileTheNextQuestionOpensChoosesNothing)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    const int first = right();
    const int other = first == 0 ? 1 : 0;  // not the selected one, so its tap is a change
    pickAndJudge(first);
    ASSERT_TRUE(runUntil([&] { return game()->level == 2; }, 3.1f));
    const std::vector<std::string> heard = sounds;
    engine().tap(answer(other));
    EXPECT_EQ(sounds, heard);
    ASSERT_TRUE(waitForQuestion(2));
    EXPECT_EQ(game()->selectedAnswer, -1);
    EXPECT_FALSE(answer(other)->isSelected());
    engine().tap(answer(other));
    EXPECT_EQ(game()->selectedAnswer, other);
}

TEST_F(GameLayerTest, ALevelWithoutAQuestionEndsTheGameWithTheDialogItsMoneyEarns)
{
    // No question of level 1: the fail dialog at once.
    writeBank({{1, "2", 1}});  // English only
    startGame();
    engine().step();
    EXPECT_TRUE(engine().logContains("GameLayer: no question of level 1; the game ends"));
    EXPECT_NE(childOf<FailLayer>(scene()), nullptr);
    EXPECT_FALSE(game()->clockRunning);
    EXPECT_EQ(played("play/out_of_time.mp3"), 1);
    engine().advance(3.0f);
    EXPECT_EQ(ticks(), 0);

    // A question of level 1 only: one right answer, then the game-over dialog with 200.
    std::filesystem::remove(engine().writablePath() + "db");
    writeBank({{1, "3"}});
    replay();
    ASSERT_TRUE(waitForQuestion(1));
    pickAndJudge(2);
    ASSERT_TRUE(runUntil([&] { return childOf<GameoverLayer>(scene()) != nullptr; }, 3.2f));
    EXPECT_TRUE(engine().logContains("GameLayer: no question of level 2; the game ends"));
    EXPECT_TRUE(showsText(childOf<GameoverLayer>(scene()), "200"));
    EXPECT_EQ(money(), "200");
    EXPECT_FALSE(game()->clockRunning);
}

TEST_F(GameLayerTest, ARightAnswerOutsideOneToFourNamesNoButton)
{
    startGame();
    for (const char* trueAns : {"0", "5", "x"}) {
        SCOPED_TRACE(trueAns);
        std::filesystem::remove(engine().writablePath() + "db");
        writeBank({{1, trueAns}});
        replay();
        ASSERT_TRUE(waitForQuestion(1));
        EXPECT_EQ(right(), -1);
        EXPECT_TRUE(engine().logContains(std::string("GameLayer: true_ans \"") + trueAns + "\" of level 1 is not 1 to 4"));
        // 50:50 still hides two answers; no answer can be right.
        scene()->onHelp(4);
        engine().advance(3.1f);
        int shown = 0;
        for (int i = 0; i < 4; ++i) shown += answer(i)->isVisible();
        EXPECT_EQ(shown, 2);
        const int picked = answer(0)->isVisible() ? 0 : 1;
        const int k = pickAndJudge(picked);
        EXPECT_GE(k, 6);
        EXPECT_LE(k, 10);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(overlay(answer(i))->getNumberOfRunningActions(), i == picked ? 1u : 0u) << i;
        }
        EXPECT_EQ(played("play/true_fast.mp3"), 0);
        ASSERT_TRUE(runUntil([&] { return childOf<FailLayer>(game()) != nullptr; }, 3.1f));
    }
}

TEST_F(GameLayerTest, ANewGameCountsTodaysGames)
{
    startGame();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    EXPECT_EQ(settings->getIntegerForKey(vorn::currentDate(), 0), 1);
    scene()->onNewGame();
    scene()->onNewGame();
    EXPECT_EQ(settings->getIntegerForKey(vorn::currentDate(), 0), 3);
}

}  // namespace
