/*
 * Walks the text character by character and sends only those carrying marks to composedForm, so
 * text without marks never reaches the normaliser.
 */
#include "engine/text/Composition.h"

#include "engine/text/Normalizer.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool hasMark(const std::string& character)
{
    const std::u32string codePoints = utf8::decode(character);
    // Index 0 is the base: a mark standing there has nothing before it to combine with and doesn't
    // count.
    for (std::size_t i = 1; i < codePoints.size(); ++i) {
        if (utf8::isCombiningMark(codePoints[i])) return true;
    }
    return false;
}

}  // namespace

std::string composeMarks(const std::string& utf8, const std::function<bool(char32_t)>& accept)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t next = utf8::nextCharacter(utf8, pos);
        const std::string character = utf8.substr(pos, next - pos);
        pos = next;
        if (hasMark(character)) {
            const std::string composed = composedForm(character);
            // An empty form means normalising failed, so the character is kept as typed.
            bool accepted = !composed.empty();
            if (accepted && accept) {
                for (char32_t cp : utf8::decode(composed)) accepted = accepted && accept(cp);
            }
            if (accepted) {
                out += composed;
                continue;
            }
        }
        out += character;
    }
    return out;
}

}  // namespace engine
