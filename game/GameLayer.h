// GameLayer: the rules of the game. It shows the question and its four answers, runs the
// clock (the tick "timeLeft"), takes the player's choice, judges it after a random suspense,
// plays the voice of every step, keeps the money won and moves to the next level or ends
// the game. Its numbers (levels, prizes, seconds, judging) are kGameRules.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Layer.h"
#include "game/GameRules.h"

namespace engine {
class Label;
struct Vec2;
namespace ui {
class RadioButton;
class RadioButtonGroup;
}  // namespace ui
}  // namespace engine

class GameScene;
class QuestionEntity;

class GameLayer : public engine::Layer {
public:
    static GameLayer* create();
    ~GameLayer() override;

    bool init() override;
    virtual GameScene* getGameScene() { return gameScene; }
    virtual void setGameScene(GameScene* scene) { gameScene = scene; }

    void initLayer();
    void newGame();
    // A new random question of level, or the end of the game after the last level.
    void loadQuestion(int level);
    void accept(bool fast);
    void remove5050();

    // The right answer as 0 to 3 (A to D); -1 when there is no question or its "true_ans"
    // is not "1" to "4".
    int rightAnswer() const;

    GameScene* gameScene = nullptr;  // not owned
    int level = 1;
    bool collapseOnLoad = true;
    int secondsLeft = kGameRules.secondsPerQuestion;
    int money = 0;
    int judgeCountdown = kGameRules.judgeCountdown;
    int selectedAnswer = -1;
    QuestionEntity* currentQuestion = nullptr;  // one reference held
    bool clockRunning = false;
    std::array<engine::ui::RadioButton*, 4> answerButtons{};  // children of the layer

protected:
    GameLayer() = default;

private:
    engine::ui::RadioButton* makeAnswerButton(int n, engine::ui::RadioButtonGroup* group);
    void addTab(const char* name, const engine::Vec2& edge, const std::string& text, bool rightAligned);
    void showQuestion(int level);
    void onAnswerSelected(int index);
    void tick(float dt, engine::Label* time);
    void blink(engine::ui::RadioButton* button, const char* picture);
    void afterVerdict(bool right);
    // The 50:50's second step: two wrong answers of the question on screen go, never the
    // selected one.
    void hideTwoWrongAnswers();
    void endWithoutQuestion(int level);
    // Whether the four answer buttons take taps.
    void takeAnswers(bool open);
    // The integer value of "true_ans"; 0 without a question.
    int trueAnswer() const;
    std::string column(const char* name) const;
};
