// The online services' settings, read from the environment when a request is made:
//   QUIZ_SCORE_URL      base address of the score service (ScoreManager)
//   QUIZ_GAME_CODE      the game's code at the score service
//   QUIZ_LIST_GAME_URL  base address of the more-games service (ListGameManager)
//   QUIZ_TIME_URL       base address of the time service (DateTimeUtil)
//   QUIZ_SERVICE_USER   the services' user name ("user:" header line)
//   QUIZ_SERVICE_PASS   the services' password ("pass:" header line)
// Unset means empty: requests to an empty address fail. These values, and any address
// built from them, are never logged.
#pragma once

#include <string>
#include <vector>

namespace vorn {
namespace online {

// The variable's value, or "" when it is unset.
std::string setting(const char* name);
// The two header lines every service request carries, user first.
std::vector<std::string> serviceHeaderLines();
// Percent-encodes everything but unreserved characters, for a value inside a query.
std::string encodeQueryValue(const std::string& value);

}  // namespace online
}  // namespace vorn
