// DataShape: the JSON types the game reads the members of its data files as, and the check
// that names, in the log, each member of a loaded file whose value has another type. The
// readers themselves (UiStyle, LocalizedString) read a mistyped member as "", 0 or false
// without a word; this check is what tells the player's log which file and key to mend.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vorn {
namespace context {

enum class JsonKind { Text, Number, Flag, Object };

// A member at a path of keys from the file's top object, and the kind it must have.
struct MemberShape {
    std::vector<std::string> path;
    JsonKind kind;
};

// The members of "data/config.dic" the UI toolkit reads.
const std::vector<MemberShape>& configShape();

// One line per member of `shape` present in `value` with another kind (a missing or broken
// file, a null value, is logged where it is read). Returns how many lines it logged.
int logMistypedMembers(const std::string& file, const nlohmann::json& value, const std::vector<MemberShape>& shape);

// The same for a file whose every member must be a text (a language file).
int logNonTextMembers(const std::string& file, const nlohmann::json& value);

}  // namespace context
}  // namespace vorn
