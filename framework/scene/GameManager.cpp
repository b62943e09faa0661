/*
 * Turns back presses into a move down the scene stack or, on the last scene, a two-step quit.
 */
#include "framework/scene/GameManager.h"

#include "app/shell/DataUtil.h"
#include "engine/scene/Director.h"
#include "framework/scene/SceneManager.h"
#include "host/NativeUtils.h"

namespace vorn {

void GameManager::onBackScene()
{
    SceneManager* scenes = SceneManager::getInstance();
    // With two scenes, the first press shows an ad and goes back, the second warns, and the third
    // ends the game.
    if (scenes->getNumberScene() == 1) {
        onQuitGame();
        return;
    }
    NativeUtils::showAd();
    scenes->backScene(true);
}

void GameManager::onQuitGame()
{
    // The flag has no time limit: it stays set until reset() clears it.
    if (quitPending) {
        engine::Director::getInstance()->end();
        return;
    }
    NativeUtils::showMessage(LocalizedString("TapQuit"));
    quitPending = true;
}

void GameManager::confirmQuitGame()
{
    // Yes ends the game at once without touching quitPending; No does nothing.
    NativeUtils::showConfirmDialog("", "Do you want to quit ?", "Yes", "No",
                                   [] { engine::Director::getInstance()->end(); }, [] {});
}

}  // namespace vorn
