// The game scene within the scene stack: from the welcome screen into a game and back.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/events/KeyCode.h"
#include "game/EndDialog.h"
#include "game/FailLayer.h"
#include "game/WellcomeLayer.h"

namespace {

class GameSceneTest : public GameFixture {
protected:
    // The welcome screen, loaded, with a game pushed over it as its start button does.
    WellcomeScene* welcomeThenGame()
    {
        manager()->switchScene<WellcomeScene>(vorn::TILE_FADE, false);
        WellcomeScene* welcome = manager()->getScene<WellcomeScene>();
        EXPECT_TRUE(runUntil([&] { return childOf<WellcomeLayer>(welcome) != nullptr; }, 10.0f));
        manager()->forwardScene<GameScene>(vorn::TILE_FADE);
        engine().advance(0.5f);
        return welcome;
    }
    GameScene* runningGame() { return dynamic_cast<GameScene*>(manager()->getCurrentScene()); }
};

TEST_F(GameSceneTest, TheBackKeyDoesNothingDuringAGame)
{
    welcomeThenGame();
    GameScene* game = runningGame();
    ASSERT_NE(game, nullptr);
    engine().releaseKey(engine::KeyCode::Back);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 2);
    EXPECT_EQ(manager()->getCurrentScene(), game);
    EXPECT_FALSE(vorn::GameManager::getInstance()->isQuitPending());
}

TEST_F(GameSceneTest, QuittingAGameReturnsToTheOneWelcomeSceneWhoseBackKeyThenAsksToPressAgain)
{
    WellcomeScene* welcome = welcomeThenGame();
    GameScene* first = runningGame();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(manager()->getNumberScene(), 2);

    // Lose the game, then leave from the fail dialog.
    useScene(first);
    ASSERT_TRUE(waitForQuestion(1));
    engine().tap(answer(wrong()));
    ASSERT_TRUE(runUntil([&] { return childOf<FailLayer>(game()) != nullptr; }, 15.0f));
    engine().advance(3.0f);  // the dialog's buttons slide in
    engine::Node* quit = childOf<FailLayer>(game())->getChildByName(endDialog::kQuitName);
    ASSERT_NE(quit, nullptr);
    engine().tap(quit);
    engine().advance(0.5f);

    EXPECT_EQ(manager()->getNumberScene(), 1);
    EXPECT_EQ(manager()->getCurrentScene(), welcome);
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<GameScene>::_uid], nullptr);

    // One scene left: the back key warns instead of going back to the welcome scene itself.
    engine().releaseKey(engine::KeyCode::Back);
    engine().advance(0.5f);
    EXPECT_TRUE(vorn::GameManager::getInstance()->isQuitPending());
    EXPECT_FALSE(engine().director()->hasEnded());
    EXPECT_EQ(manager()->getCurrentScene(), welcome);
    EXPECT_EQ(manager()->scenes[vorn::SceneBase<WellcomeScene>::_uid], welcome);

    // The next start is a fresh game over the same welcome scene.
    manager()->forwardScene<GameScene>(vorn::TILE_FADE);
    engine().advance(0.5f);
    EXPECT_EQ(manager()->getNumberScene(), 2);
    EXPECT_NE(runningGame(), nullptr);
    EXPECT_EQ(manager()->getScene<WellcomeScene>(), welcome);
}

}  // namespace
