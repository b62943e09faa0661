// Reading a service's list reply, which is outside input: the elements of a JSON array
// that are objects holding the wanted members with the wanted types. Anything else (not
// JSON, not an array, an element of the wrong shape) is logged and left out, so a broken
// reply gives an empty or partial list, never a crash.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vorn {
namespace online {

enum class Member { String, Number };

struct MemberSpec {
    const char* name;
    Member type;
};

// `who` names the list in the log lines ("HighScoreLayer", "ListGameLayer").
std::vector<nlohmann::json> parseJsonList(const std::string& text, const std::vector<MemberSpec>& wanted,
                                          const char* who);

// A number member as a whole number, cut toward zero and held within the range of long.
long wholeNumber(const nlohmann::json& value);

}  // namespace online
}  // namespace vorn
