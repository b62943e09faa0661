// TextEditing: the character rules text widgets share. A character is a base letter with
// the combining marks after it (as displayed), so a Vietnamese letter with its tone mark
// counts once whether it was typed composed or not.
#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace ui {
namespace text_editing {

std::size_t characterCount(const std::string& utf8);
// The first `count` characters.
std::string firstCharacters(const std::string& utf8, std::size_t count);
// Removes the last character; false when empty.
bool removeLastCharacter(std::string& utf8);
// Appends `typed` to `text`, keeping at most maxLength characters (no limit when <= 0).
// Returns whether anything was added.
bool appendLimited(std::string& text, const std::string& typed, int maxLength);

}  // namespace text_editing
}  // namespace ui
}  // namespace engine
