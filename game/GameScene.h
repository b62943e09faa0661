// GameScene: the screen on which one quiz game is played. It holds no game state itself:
// it owns the question layer ("GameLayer"), the HUD ("HubLayer") and the dialogs opened
// over it, starts a game, dispatches the lifelines, ends a game with the dialog its money
// earns and flashes the stage lights after a right answer. The back key does nothing here.
#pragma once

#include "framework/scene/SceneBase.h"

namespace engine {
class Ref;
}

class GameScene : public vorn::SceneBase<GameScene> {
public:
    bool init() override;
    void onBackAction() override {}

    void initScene(engine::Ref* unused);
    // A new game on this scene: money "0", every lifeline available, any lifeline dialog gone.
    void onNewGame();
    void onFail();
    // win: the game earned money (the game-over dialog), else the fail dialog.
    void onGameover(bool win);
    // The lifeline of that kind (kLifelines: 1 change the question, 2 call a friend, 3 ask
    // the audience, 4 50:50); another kind does nothing.
    void onHelp(int kind);
    void blikBackGround();
};
