/*
 * Compares the numbers declared in the data file with the fixed rules and logs each difference.
 * The table pairs a JSON key with a GameRules member, so one loop serves them all; the rules
 * themselves are not changed.
 */
#include "game/GameRules.h"

#include <nlohmann/json.hpp>

#include "app/shell/DataUtil.h"
#include "engine/base/Log.h"

namespace {

struct Declared {
    const char* key;
    int GameRules::*value;
};

constexpr Declared kDeclared[] = {
    {"questionsPerGame", &GameRules::levels},
    {"secondsPerQuestion", &GameRules::secondsPerQuestion},
    {"gamesPerDay", &GameRules::gamesPerDay},
};

}  // namespace

std::vector<std::string> GameRules::differencesFrom(const nlohmann::json& data) const
{
    std::vector<std::string> differences;
    if (!data.is_object()) return differences;
    for (const Declared& declared : kDeclared) {
        const auto it = data.find(declared.key);
        if (it == data.end()) continue;
        const int kept = this->*declared.value;
        // A number written as 30.0 is a float to the JSON library, so it is reported here even
        // though its value is whole.
        if (!it->is_number_integer()) {
            differences.push_back(std::string(declared.key) + " is not a whole number (" + it->dump() +
                                  "); the game keeps " + std::to_string(kept));
        } else if (it->get<long long>() != kept) {
            // The value is read as long long, so that one too large for int is not cut down to a
            // number that happens to match.
            differences.push_back(std::string(declared.key) + " is " + it->dump() + "; the game keeps " +
                                  std::to_string(kept));
        }
    }
    return differences;
}

namespace rules {

void checkDataFile()
{
    for (const std::string& difference : kGameRules.differencesFrom(vorn::context::data)) {
        engine::log("data/data.dic: %s", difference.c_str());
    }
}

}  // namespace rules
