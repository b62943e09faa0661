// The query the game draws a question with, and the launch probe's: one random question
// of a level in a language. Only integers are pasted into it.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kGameQuestionLanguage = 2;   // the questions a game asks
inline constexpr int kProbeQuestionLanguage = 1;  // the launch probe's

// "select * from <table> where level =<level> and language = <language> order by random() limit 1"
std::string questionQuery(const std::string& tableName, int level,
                          int language = kGameQuestionLanguage);

// Seeds the generator behind the query's random(), so the same seed draws the same
// questions (a replayed game, a test). False, logged, when SQLite refuses.
bool seedQuestionDraws(std::uint32_t seed);
