/*
 * Counts, cuts and appends UTF-8 text by whole displayed characters, stepping through it with
 * utf8::nextCharacter so that no cut falls inside a letter and its marks.
 */
#include "engine/ui/TextEditing.h"

#include "engine/text/Utf8.h"

namespace engine {
namespace ui {
namespace text_editing {

std::size_t characterCount(const std::string& utf8)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < utf8.size(); offset = utf8::nextCharacter(utf8, offset)) ++count;
    return count;
}

std::string firstCharacters(const std::string& utf8, std::size_t count)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count && offset < utf8.size(); ++i) offset = utf8::nextCharacter(utf8, offset);
    return utf8.substr(0, offset);
}

bool removeLastCharacter(std::string& utf8)
{
    if (utf8.empty()) return false;
    // The walk goes forward from the start, and `last` ends as the offset where the final
    // character begins.
    std::size_t last = 0;
    for (std::size_t offset = 0; offset < utf8.size(); offset = utf8::nextCharacter(utf8, offset)) last = offset;
    utf8.erase(last);
    return true;
}

bool appendLimited(std::string& text, const std::string& typed, int maxLength)
{
    if (typed.empty()) return false;
    if (maxLength > 0 && characterCount(text) >= std::size_t(maxLength)) return false;
    std::string joined = text + typed;
    // Counts the joined text, not the two parts: a combining mark that starts `typed` merges into
    // the last letter, so 4 characters plus a mark stay 4.
    if (maxLength > 0 && characterCount(joined) > std::size_t(maxLength)) {
        joined = firstCharacters(joined, std::size_t(maxLength));
    }
    if (joined == text) return false;
    text.swap(joined);
    return true;
}

}  // namespace text_editing
}  // namespace ui
}  // namespace engine
