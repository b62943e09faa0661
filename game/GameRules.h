// GameRules: the numbers of the ladder in one plain structure: how many questions a game
// asks, the prize of each, the clock of a question, how long a selected answer may wait for
// its verdict, and how many games a day start without a video. No engine: plain values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct GameRules {
    // Question n of a game is drawn from level n, 1 to `levels`; the game-over dialog opens
    // when question `levels` is answered right.
    int levels;
    // The prize of question n at index n. Index 0 and those past `levels` are never paid.
    std::array<int, 16> moneyTable;
    // The clock of every question, whole seconds.
    int secondsPerQuestion;
    // The ticks that see a selection before it is judged at the latest.
    int judgeCountdown;
    // Games started on one date before the next one asks for a video.
    int gamesPerDay;

    // moneyTable[level]; 0 for a level without a prize.
    constexpr int prize(int level) const
    {
        return level >= 1 && level <= levels && level < static_cast<int>(moneyTable.size()) ? moneyTable[level] : 0;
    }
    // The money of a game whose every question was answered right.
    constexpr int fullGame() const
    {
        int total = 0;
        for (int level = 1; level <= levels; ++level) total += prize(level);
        return total;
    }
    // Whether `level` is a question of the game, 1 to `levels`.
    constexpr bool isLevel(int level) const { return level >= 1 && level <= levels; }

    // How the data file's declarations ("questionsPerGame", "secondsPerQuestion",
    // "gamesPerDay") differ from these rules, one sentence each; empty when they agree or
    // the file declares none. The rules stay as they are: the file only declares them.
    std::vector<std::string> differencesFrom(const nlohmann::json& data) const;
};

// The rules the game is played by.
inline constexpr GameRules kGameRules = {
    14,
    {0, 200, 400, 600, 1000, 2000, 3000, 6000, 10000, 14000, 22000, 30000, 40000, 60000, 85000, 150000},
    30,
    10,
    20,
};

static_assert(kGameRules.levels >= 1 && kGameRules.levels < static_cast<int>(kGameRules.moneyTable.size()),
              "every level needs a prize");

namespace rules {
// Logs each difference between the launch's data file ("data/data.dic") and kGameRules.
void checkDataFile();
}  // namespace rules
