// GameProbe: what a player sees of the game on screen, for the desktop runner, its demo and
// its scripts: the question and its right answer, whether the answers take taps, which
// lifelines are used and which dialog is open. It finds the game scene by its type under a
// root (the running scene), so callers name none of the game's nodes. One probe serves one
// look: make it again after a frame, as the nodes it points at may go. Pointers not owned.
#pragma once

#include <cstddef>

namespace engine {
class Node;
}

class GameLayer;
class GameScene;
class HubLayer;

class GameProbe {
public:
    enum class EndDialog { None, Fail, Gameover };

    // The first game scene under root (root included); a probe of no game when none.
    explicit GameProbe(engine::Node* root);

    // Whether the scene has its question layer, shown or not.
    bool hasGame() const { return game_ != nullptr; }
    // Whether the question layer and all its ancestors are visible.
    bool gameShown() const;

    // The question layer's state; 0, -1 or false without one.
    int level() const;
    int money() const;
    int selectedAnswer() const;
    bool clockRunning() const;
    bool hasQuestion() const;
    // Whether the question box has opened fully (its scale is back at 1).
    bool questionOpen() const;
    // The right answer of the question on screen, 0 to 3; -1 when there is none.
    int rightAnswer() const;

    // The answer button of index 0 to 3 (A to D); null when there is none.
    engine::Node* answer(int index) const;
    bool answerShown(int index) const;
    // Whether a tap on it would select it (the answers take no taps while a question opens
    // or after the verdict).
    bool answerTakesTaps(int index) const;

    // The HUD box of kLifelines[index]; null when there is none.
    engine::Node* lifelineBox(std::size_t index) const;
    // Whether that lifeline is used, or its box is not on screen.
    bool lifelineUsed(std::size_t index) const;
    // Whether a lifeline's dialog (the call, the audience) is on screen.
    bool lifelineDialogShown() const;

    // The end dialog on screen; Fail before Gameover should both be.
    EndDialog endDialog() const;
    // The replay or the quit button of the end dialog on screen; null when none.
    engine::Node* endDialogButton(bool replay) const;

private:
    engine::Node* shownEndDialog() const;

    GameScene* scene_ = nullptr;
    GameLayer* game_ = nullptr;
    HubLayer* hub_ = nullptr;
};
