#include "desktop/runner/DemoPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "desktop/runner/DesktopInput.h"
#include "desktop/runner/NodeQuery.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameProbe.h"
#include "game/GameRules.h"
#include "game/Lifelines.h"

namespace desktop {
namespace {

constexpr double kQuestionSettles = 1.0;  // the boxes turn away and back in 0.5 s
constexpr double kDialogSettles = 3.0;    // the end dialog's picture spins, its buttons slide in
constexpr double kWelcomeSettles = 2.0;   // the logo has bounced in
// With the sound on the game opens 3 s after start, and a second press starts that wait
// over: start is pressed again only when no game came in this long.
constexpr double kStartWaits = 5.0;

engine::Node* scene()
{
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* shown(const char* name)
{
    engine::Node* node = findNamed(scene(), name);
    return node && isShown(node) ? node : nullptr;
}

GameProbe probe()
{
    return GameProbe(scene());
}

// The process's resident memory in KiB, -1 when unknown (read once a game, never a frame).
long residentKib()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return -1;
    long pages = 0, resident = -1;
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(file);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return resident < 0 || pageSize <= 0 ? -1 : resident * (pageSize / 1024);
}

}  // namespace

DemoPlayer::DemoPlayer(DesktopInput& input, std::uint32_t seed, int games)
    : input_(input), random_(seed), games_(games)
{
}

std::string DemoPlayer::takeShotRequest()
{
    std::string request;
    request.swap(shotRequest_);
    return request;
}

DemoPlayer::Plan DemoPlayer::planOf(int game)
{
    constexpr Plan kPlans[] = {Plan::AllRight, Plan::WrongFirst, Plan::OutOfTime, Plan::WrongLater};
    return kPlans[(game - 1) % 4];
}

std::string DemoPlayer::missingShots() const
{
    // Only a game planned to lose its first question ends in the fail dialog (the others
    // have money by then): a demo too short to reach one shows none.
    bool failPlanned = false;
    for (int game = 1; game <= games_ && !failPlanned; ++game) failPlanned = planOf(game) == Plan::WrongFirst;
    std::string missing;
    std::vector<const char*> names = {"welcome.png", "question.png"};
    for (const Lifeline& line : kLifelines) names.push_back(line.shot);
    for (const char* name : {"verdict.png", "fail.png", "gameover.png"}) names.push_back(name);
    for (const char* name : names) {
        if (std::find(taken_.begin(), taken_.end(), name) != taken_.end()) continue;
        if (!failPlanned && std::string(name) == "fail.png") continue;
        missing += missing.empty() ? name : std::string(", ") + name;
    }
    return missing;
}

bool DemoPlayer::shot(const char* name)
{
    if (std::find(taken_.begin(), taken_.end(), name) != taken_.end()) return false;
    taken_.push_back(name);
    shotRequest_ = name;
    return true;
}

bool DemoPlayer::wait(double now, double seconds)
{
    if (since_ < 0) since_ = now;
    if (now - since_ < seconds) return false;
    since_ = -1.0;
    return true;
}

void DemoPlayer::update(double now)
{
    if (finished_ || !scene()) return;
    if (shown("messageBox")) {
        // The daily limit: confirm the rewarded video, which ends at once on the desktop.
        if (wait(now, 0.5)) input_.press("Enter");
        return;
    }
    const GameProbe game = probe();
    if (const GameProbe::EndDialog end = game.endDialog(); end != GameProbe::EndDialog::None) {
        return onEndDialog(now, end == GameProbe::EndDialog::Fail);
    }
    if (game.gameShown()) return onGame(now, game);
    onWelcome(now);
}

void DemoPlayer::onWelcome(double now)
{
    if (phase_ == Phase::Between) {
        if (wait(now, kStartWaits)) phase_ = Phase::Welcome;
        return;
    }
    if (phase_ != Phase::Welcome) {
        phase_ = Phase::Welcome;
        since_ = -1.0;
    }
    if (since_ < 0) since_ = now;
    if (now - since_ < kWelcomeSettles || shot("welcome.png")) return;
    since_ = -1.0;
    if (input_.press("Enter")) phase_ = Phase::Between;
}

void DemoPlayer::startGame()
{
    ++game_;
    plan_ = planOf(game_);
    auto between = [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); };
    endLevel_ = plan_ == Plan::AllRight ? 0 : plan_ == Plan::WrongFirst ? 1 : plan_ == Plan::OutOfTime ? between(3, 6) : between(5, 9);
    // Each lifeline once, at distinct levels the game reaches while it reaches four, two on
    // a level otherwise (a game lost on level 1 still uses 50:50 there).
    const int last = endLevel_ == 0 ? kGameRules.levels : endLevel_;
    std::vector<int> levels;
    for (int level = 1; level <= last; ++level) levels.push_back(level);
    std::shuffle(levels.begin(), levels.end(), random_);
    lifelineLevels_.assign(kLifelines.size(), -1);
    for (size_t i = 0; i < kLifelines.size(); ++i) lifelineLevels_[i] = levels[i % levels.size()];
    if (plan_ == Plan::WrongFirst) {
        lifelineLevels_.assign(kLifelines.size(), -1);
        lifelineLevels_[0] = 1;  // the 50:50 alone
    }
    lastLevel_ = 0;
    phase_ = Phase::Question;
    since_ = -1.0;
}

bool DemoPlayer::questionReady(const GameProbe& game)
{
    return game.gameShown() && game.clockRunning() && game.selectedAnswer() < 0 && !game.lifelineDialogShown() &&
           game.questionOpen();
}

void DemoPlayer::onGame(double now, const GameProbe& game)
{
    if (phase_ == Phase::Welcome || phase_ == Phase::Between || phase_ == Phase::Leaving) startGame();
    lastMoney_ = game.money();
    switch (phase_) {
    case Phase::Question: return onQuestion(now, game);
    case Phase::Thinking: return onThinking(now, game);
    case Phase::Lifeline: return onLifeline(now, game);
    case Phase::Judging: return onJudging(now, game);
    default: return;
    }
}

void DemoPlayer::onQuestion(double now, const GameProbe& game)
{
    const int level = game.level();
    if (!questionReady(game)) {
        since_ = -1.0;
        return;
    }
    if (!wait(now, kQuestionSettles)) return;
    questionShown_ = true;
    if (level == 1) shot("question.png");
    lastLevel_ = level;
    phase_ = Phase::Thinking;
    since_ = now;
}

void DemoPlayer::onThinking(double now, const GameProbe& game)
{
    const int level = game.level();
    const double think = 0.5 + (level % 3) * 0.5;
    if (!wait(now, think)) return;
    if (!questionReady(game)) {
        phase_ = Phase::Question;
        return;
    }
    // The lifelines of this level come first, also on the level left to the clock.
    for (size_t i = 0; i < kLifelines.size(); ++i) {
        if (lifelineLevels_[i] != level || game.lifelineUsed(i)) continue;
        if (!input_.press(kLifelines[i].key)) continue;
        lifelineLevels_[i] = -1;
        lifelinePending_ = static_cast<int>(i);
        phase_ = Phase::Lifeline;
        since_ = now;
        return;
    }
    if (plan_ == Plan::OutOfTime && level == endLevel_) {
        phase_ = Phase::Judging;  // no answer: the clock runs out
        return;
    }
    const bool right = !(endLevel_ == level && (plan_ == Plan::WrongFirst || plan_ == Plan::WrongLater));
    input_.pick(right);
    phase_ = Phase::Judging;
    since_ = -1.0;
}

void DemoPlayer::onLifeline(double now, const GameProbe& game)
{
    const Lifeline& lifeline = kLifelines[static_cast<size_t>(lifelinePending_)];
    const double elapsed = now - since_;
    if (elapsed < lifeline.shotAfter) return;
    shot(lifeline.shot);
    if (elapsed < lifeline.shotAfter + 0.1 || game.lifelineDialogShown()) return;
    phase_ = Phase::Question;
    since_ = -1.0;
}

void DemoPlayer::onJudging(double now, const GameProbe& game)
{
    if (game.clockRunning() && game.selectedAnswer() < 0 && game.level() > lastLevel_) {
        phase_ = Phase::Question;  // the next question is on its way
        since_ = -1.0;
        return;
    }
    if (!game.clockRunning() && game.selectedAnswer() >= 0 && !verdictShot_ && wait(now, 0.8)) {
        verdictShot_ = true;
        shot("verdict.png");
    }
}

void DemoPlayer::onEndDialog(double now, bool fail)
{
    if (phase_ == Phase::Leaving) {
        // Pressed already; the dialog goes on the next frame. Press again if it stays.
        if (wait(now, 2.0)) {
            phase_ = Phase::EndDialog;
            since_ = now - kDialogSettles;
        }
        return;
    }
    if (phase_ == Phase::Welcome || phase_ == Phase::Between) {
        // A game that ended before it showed a question (the bank had none) still counts.
        startGame();
    }
    if (phase_ != Phase::EndDialog) {
        summarise(fail);
        if (!questionShown_) {
            // Without a question in the first game the bank gives none: more games would
            // only end the same way (or wait on a screen that never comes).
            noQuestionShown_ = true;
            failure_ = "the first game ended before any question was on screen";
            finished_ = true;
            return;
        }
        phase_ = Phase::EndDialog;
        since_ = now;
        return;
    }
    if (now - since_ < kDialogSettles || shot(fail ? "fail.png" : "gameover.png")) return;
    if (game_ >= games_) {
        finished_ = true;
        return;
    }
    // After a lost game go back to the welcome screen; otherwise play again at once.
    if (fail) {
        if (const engine::Node* quit = probe().endDialogButton(false)) input_.tap(quit);
    } else {
        input_.press("Enter");
    }
    phase_ = Phase::Leaving;
    since_ = -1.0;
}

void DemoPlayer::summarise(bool fail)
{
    const GameProbe game = probe();
    const bool layer = game.hasGame();
    const int reached = layer ? std::min(game.level(), kGameRules.levels) : lastLevel_;
    const int money = layer ? game.money() : lastMoney_;
    const char* how = !layer ? "ended"
                      : game.level() > kGameRules.levels ? "answered all fourteen"
                      : !game.hasQuestion() ? "no question to ask"
                      : game.selectedAnswer() < 0 ? "ran out of time"
                                                  : "wrong answer";
    char line[160];
    std::snprintf(line, sizeof line, "game %d: level %d, money %d, %s (%s dialog)", game_, reached, money, how,
                  fail ? "fail" : "game-over");
    summaries_.push_back(line);
    std::printf("%s\n", line);
    if (const long kib = residentKib(); kib >= 0) std::printf("resident after game %d: %ld KiB\n", game_, kib);
    std::fflush(stdout);
}

}  // namespace desktop
