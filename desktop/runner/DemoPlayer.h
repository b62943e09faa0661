// DemoPlayer: plays whole games headless as a person would, through DesktopInput's keys:
// it waits for each question, thinks a moment, picks the right answer most of the time,
// uses each lifeline once a game, and plans some games to end on a wrong answer or on the
// clock. It asks the runner for screenshots of the welcome screen, a question, each
// lifeline, a verdict and both end dialogs, and prints one summary line per game and the
// process's resident memory after it (to see memory that grows from game to game).
// Main thread only; polled once after every frame.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class GameProbe;

namespace desktop {

class DesktopInput;

class DemoPlayer {
public:
    // `games` games, their planned endings in turn: all fourteen, wrong at once, clock out,
    // wrong later.
    DemoPlayer(DesktopInput& input, std::uint32_t seed, int games);

    // One look at the running scene after a frame; `seconds` is the game time so far.
    void update(double seconds);
    // A screenshot the next frame should be saved as (a file name in the demo directory),
    // taken by the caller; "" when none.
    std::string takeShotRequest();
    bool finished() const { return finished_; }
    // Whether every game ran to an end dialog.
    bool succeeded() const { return finished_ && failure_.empty(); }
    const std::string& failure() const { return failure_; }
    const std::vector<std::string>& summaries() const { return summaries_; }
    // The screenshots of the demo's list its planned games should have shown and it never
    // got to take ("" when none), e.g. with a question bank that has no questions.
    std::string missingShots() const;
    // Whether the first game ended before any question was on screen: the question bank
    // cannot be read, and no later game would show one either.
    bool noQuestionShown() const { return noQuestionShown_; }
    // The game being played, from 1; 0 before the first.
    int game() const { return game_; }

private:
    enum class Plan { AllRight, WrongFirst, OutOfTime, WrongLater };
    // Between: start was pressed, a game is due; Leaving: an end dialog's button was pressed.
    enum class Phase { Welcome, Question, Thinking, Lifeline, Judging, EndDialog, Between, Leaving };

    void onWelcome(double now);
    void onGame(double now, const GameProbe& game);
    // The phases of a question, from onGame.
    void onQuestion(double now, const GameProbe& game);
    void onThinking(double now, const GameProbe& game);
    void onLifeline(double now, const GameProbe& game);
    void onJudging(double now, const GameProbe& game);
    void onEndDialog(double now, bool fail);
    // The game's summary line: kept and printed.
    void summarise(bool fail);
    void startGame();
    // The planned ending of game n (from 1): the four in turn.
    static Plan planOf(int game);
    static bool questionReady(const GameProbe& game);
    // Asks for a screenshot once per name; true when asked now (the caller then acts on a
    // later look, so that the picture shows the screen before the action).
    bool shot(const char* name);
    bool wait(double now, double seconds);

    DesktopInput& input_;
    std::mt19937 random_;
    int games_;
    Phase phase_ = Phase::Welcome;
    double since_ = -1.0;  // when the current wait began; < 0 when none
    int game_ = 0;         // 1-based once started
    Plan plan_ = Plan::AllRight;
    int endLevel_ = 0;     // the level that is answered wrong or left to the clock
    std::vector<int> lifelineLevels_;  // level at which each of kLifelines is used
    int lifelinePending_ = -1;
    int lastLevel_ = 0;
    int lastMoney_ = 0;
    bool verdictShot_ = false;
    bool questionShown_ = false;
    bool noQuestionShown_ = false;
    std::vector<std::string> taken_;
    std::string shotRequest_;
    std::vector<std::string> summaries_;
    std::string failure_;
    bool finished_ = false;
};

}  // namespace desktop
