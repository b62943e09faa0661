// The lifelines as a player uses them: taps on the HUD's boxes, time stepped by the harness.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/HelpLayer.h"

namespace {

class HelpLayerTest : public GameFixture {
protected:
    engine::Node* helpLayer() { return scene()->getChildByName("HelpLayer"); }
    int visibleAnswers()
    {
        int shown = 0;
        for (int i = 0; i < 4; ++i) shown += answer(i)->isVisible();
        return shown;
    }
    // The bars of the audience's panel, A to D.
    std::vector<engine::ui::Scale9Sprite*> bars(engine::Node* panel)
    {
        std::vector<engine::ui::Scale9Sprite*> found;
        for (engine::Node* child : panel->getChildren()) {
            if (auto* bar = dynamic_cast<engine::ui::Scale9Sprite*>(child)) found.push_back(bar);
        }
        return found;
    }
};

TEST_F(HelpLayerTest, FiftyFiftyHidesTwoWrongAnswersThreeSecondsAfterTheTap)
{
    startGame();
    for (unsigned s : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(s);
        if (s != 1u) scene()->onNewGame();
        seed(s);
        ASSERT_TRUE(waitForQuestion(1));
        const int sounds5050 = played("play/sound5050.mp3");
        engine().tap(lifeline(0));
        // The hiding draws list positions among the wrong answers in ascending order:
        // i, one discarded, then j until it differs from i.
        seed(s);
        const int i = engine::randInt(0, 2);
        engine::randInt(0, 2);
        int j = engine::randInt(0, 2);
        while (j == i) j = engine::randInt(0, 2);
        std::vector<int> wrongs;
        for (int n = 0; n < 4; ++n) {
            if (n != right()) wrongs.push_back(n);
        }
        seed(s);
        EXPECT_EQ(played("play/sound5050.mp3") - sounds5050, 1);
        EXPECT_TRUE(lifeline(0)->isSelected());
        EXPECT_FALSE(lifeline(0)->isTouchEnabled());
        engine().advance(2.9f);
        EXPECT_EQ(visibleAnswers(), 4);
        engine().advance(0.15f);
        EXPECT_EQ(played("play/sound5050.mp3") - sounds5050, 2);
        EXPECT_EQ(visibleAnswers(), 2);
        EXPECT_TRUE(answer(right())->isVisible());
        EXPECT_FALSE(answer(wrongs[i])->isVisible());
        EXPECT_FALSE(answer(wrongs[j])->isVisible());
    }
}

// The hiding over many draws, with and without an answer picked during the 3 seconds
// (the answers take taps then): exactly two answers go, never the right one nor the one
// picked.
TEST_F(HelpLayerTest, FiftyFiftyHidesExactlyTwoAnswersNeverTheRightOrThePickedOne)
{
    startGame();
    for (unsigned s = 1; s <= 120; ++s) {
        const int picked = static_cast<int>(s % 5) - 1;  // -1: none
        SCOPED_TRACE("seed " + std::to_string(s) + ", picked " + std::to_string(picked));
        if (s != 1u) scene()->onNewGame();
        ASSERT_TRUE(waitForQuestion(1));
        seed(s);
        engine().tap(lifeline(0));
        engine().advance(0.5f);
        if (picked >= 0) {
            engine().tap(answer(picked));
            ASSERT_EQ(game()->selectedAnswer, picked);
        }
        engine().advance(2.55f);
        EXPECT_EQ(visibleAnswers(), 2);
        EXPECT_TRUE(answer(right())->isVisible());
        if (picked >= 0) {
            EXPECT_TRUE(answer(picked)->isVisible());
        }
        // A right answer picked may be judged meanwhile: its verdict ends before the next game.
        ASSERT_TRUE(runUntil([&] { return game()->getNumberOfRunningActions() == 0; }, 4.0f));
    }
}

// The hide waits on the layer and acts on the question on screen then: a question changed
// meanwhile loses two of its own wrong answers. A new game (a replay after the clock ran
// out) starts with fresh lifelines and keeps its four answers.
TEST_F(HelpLayerTest, AFiftyFiftyLeftWaitingActsOnTheQuestionOnScreen)
{
    struct Case {
        const char* name;
        std::function<void()> tapFiftyFiftyThenMoveOn;
        int visibleAfter;
    };
    const std::vector<Case> cases = {
        {"change the question",
         [&] {
             engine().tap(lifeline(0));
             engine().advance(1.0f);
             engine().tap(lifeline(3));
         },
         2},
        {"replay after the clock ran out",
         [&] {
             ASSERT_TRUE(runUntil([&] { return clock() == "0"; }, 31.0f));
             engine().tap(lifeline(0));
             engine::Node* fail = nullptr;
             ASSERT_TRUE(runUntil([&] { return (fail = scene()->getChildByName("FailLayer")) != nullptr; }, 1.1f));
             engine().advance(0.85f);
             engine().tap(fail->getChildByName("bt1"));
         },
         4},
    };
    startGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene()->onNewGame();
        ASSERT_TRUE(waitForQuestion(1));
        const int sounds5050 = played("play/sound5050.mp3");
        c.tapFiftyFiftyThenMoveOn();
        ASSERT_TRUE(waitForQuestion(1));
        engine().advance(3.0f);
        EXPECT_EQ(visibleAnswers(), c.visibleAfter);
        EXPECT_EQ(played("play/sound5050.mp3") - sounds5050, c.visibleAfter == 2 ? 2 : 1);
        EXPECT_TRUE(answer(right())->isVisible());
        engine().tap(answer(right()));  // and its answers take taps
        EXPECT_EQ(game()->selectedAnswer, right());
    }
}

// The question changed while the first one is still opening: only the new one is read out
// and shown.
TEST_F(HelpLayerTest, TheQuestionChangedWhileItOpensIsAnnouncedOnce)
{
    startGame();
    engine().advance(0.1f);
    ASSERT_EQ(played("play/ques1.mp3"), 0);
    engine().tap(lifeline(3));
    ASSERT_TRUE(waitForQuestion(1));
    engine().advance(1.0f);
    EXPECT_EQ(played("play/ques1.mp3"), 1);
    EXPECT_EQ(textOf(game()->getChildByName("question")), game()->currentQuestion->getValue(columns::question));
}

TEST_F(HelpLayerTest, TheFriendNamesTheRightLetterAfter2Point7SecondsAndTheRingingStopsThen)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    const int rightOne = right();
    engine().tap(lifeline(2));
    engine::Node* help = helpLayer();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 100);
    EXPECT_EQ(played("play/ringback.mp3"), 1);
    ASSERT_EQ(help->getChildrenCount(), 3u);
    engine::Node* rings = help->getChildren()[2];
    const unsigned ringing = static_cast<unsigned>(rings->getTag());
    auto* audio = engine::SimpleAudioEngine::getInstance();
    EXPECT_TRUE(audio->isEffectPlaying(ringing));

    engine().advance(2.6f);
    EXPECT_EQ(help->getChildrenCount(), 3u);
    EXPECT_TRUE(audio->isEffectPlaying(ringing));
    engine().advance(0.15f);
    ASSERT_EQ(help->getChildrenCount(), 4u);
    EXPECT_FALSE(audio->isEffectPlaying(ringing));
    EXPECT_FALSE(rings->isVisible());
    const char* letters[4] = {"help_A.png", "help_B.png", "help_C.png", "help_D.png"};
    auto* letter = dynamic_cast<engine::Sprite*>(help->getChildren()[3]);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getTexture(), engine::TextureCache::getInstance()->addImage(letters[rightOne]));
    // The touches go to the dialog while it is up; it is gone 3.4 seconds later.
    engine().tap(answer(0));
    EXPECT_EQ(game()->selectedAnswer, -1);
    engine().advance(3.3f);
    EXPECT_NE(helpLayer(), nullptr);
    engine().advance(0.2f);
    EXPECT_EQ(helpLayer(), nullptr);
}

TEST_F(HelpLayerTest, TheAudienceGivesTheRightAnswerTheTallestBar)
{
    startGame();
    for (unsigned s : {1u, 2u, 3u}) {
        SCOPED_TRACE(s);
        if (s != 1u) scene()->onNewGame();
        seed(s);
        ASSERT_TRUE(waitForQuestion(1));
        const int rightOne = right();
        // The poll draws one height for every other bar, A to D.
        seed(s);
        std::vector<float> heights(4, 200.0f);
        for (int i = 0; i < 4; ++i) {
            if (i != rightOne) heights[i] = float(engine::randInt(10, 160));
        }
        seed(s);
        engine().tap(lifeline(1));
        ASSERT_NE(helpLayer(), nullptr);
        engine::Node* panel = helpLayer()->getChildren()[0];
        ASSERT_FLOAT_EQ(panel->getContentSize().height, 250.0f);
        std::vector<engine::ui::Scale9Sprite*> found = bars(panel);
        ASSERT_EQ(found.size(), 4u);
        const float width = found[0]->getContentSize().width;
        engine().advance(3.1f);  // the poll at 2 seconds, the bars' growth for 1
        for (int i = 0; i < 4; ++i) {
            const engine::Size size = found[i]->getContentSize();
            EXPECT_FLOAT_EQ(size.width, width);
            EXPECT_FLOAT_EQ(size.height, heights[i]) << i;
            if (i != rightOne) {
                EXPECT_GE(size.height, 10.0f) << i;
                EXPECT_LE(size.height, 160.0f) << i;
            }
        }
        engine().advance(3.8f);
        EXPECT_NE(helpLayer(), nullptr);
        engine().advance(0.2f);
        EXPECT_EQ(helpLayer(), nullptr);
    }
}

// The clock runs out while the friend is still being called: whether the player replays
// or goes back to the welcome screen, the ringing ends with the dialog.
TEST_F(HelpLayerTest, ACallCutShortByTheEndOfTheGameStopsRinging)
{
    auto* audio = engine::SimpleAudioEngine::getInstance();
    for (const char* button : {"bt2", "bt1"}) {
        SCOPED_TRACE(button);
        startGame();
        ASSERT_TRUE(waitForQuestion(1));
        ASSERT_TRUE(runUntil([&] { return clock() == "0"; }, 31.0f));
        engine().tap(lifeline(2));
        ASSERT_NE(helpLayer(), nullptr);
        const unsigned ringing = static_cast<unsigned>(helpLayer()->getChildren()[2]->getTag());
        engine::Node* fail = nullptr;
        ASSERT_TRUE(runUntil([&] { return (fail = scene()->getChildByName("FailLayer")) != nullptr; }, 1.1f));
        engine().advance(0.85f);  // the picture's turn and the buttons' slide
        ASSERT_TRUE(audio->isEffectPlaying(ringing));
        engine().tap(fail->getChildByName(button));
        engine().advance(0.3f);  // past the switch's fade
        EXPECT_FALSE(audio->isEffectPlaying(ringing));
    }
}

TEST_F(HelpLayerTest, ANewLifelineRemovesTheOpenDialogFirst)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    scene()->onHelp(2);
    engine::Node* call = helpLayer();
    ASSERT_NE(call, nullptr);
    scene()->onHelp(3);
    ASSERT_NE(helpLayer(), nullptr);
    EXPECT_NE(helpLayer(), call);
    int open = 0;
    for (engine::Node* child : scene()->getChildren()) open += child->getName() == "HelpLayer";
    EXPECT_EQ(open, 1);
}

TEST_F(HelpLayerTest, WithoutARightAnswerTheFriendSaysNothingAndTheAudienceHasNoFavourite)
{
    startGame();
    ASSERT_TRUE(waitForQuestion(1));
    for (int none : {-1, 4}) {
        SCOPED_TRACE(none);
        HelpLayer* call = HelpLayer::create(scene(), HelpLayer::kCallFriend, none);
        ASSERT_NE(call, nullptr);
        engine().advance(2.8f);
        EXPECT_EQ(call->getChildrenCount(), 3u);
        call->removeFromParent();
        HelpLayer* poll = HelpLayer::create(scene(), HelpLayer::kAskAudience, none);
        ASSERT_NE(poll, nullptr);
        engine().advance(3.1f);
        for (engine::ui::Scale9Sprite* bar : bars(poll->getChildren()[0])) {
            EXPECT_GE(bar->getContentSize().height, 10.0f);
            EXPECT_LE(bar->getContentSize().height, 160.0f);
        }
        poll->removeFromParent();
    }
}

}  // namespace
