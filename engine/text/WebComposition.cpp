// The web build's composition: the same rule as Composition.cpp, with the browser's NFC
// in place of ICU's (the page has one built in; ICU's data would add megabytes).
#include "engine/text/Composition.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/text/Utf8.h"

EM_JS(char*, quiz_js_nfc, (const char* text), {
    try {
        const composed = UTF8ToString(text).normalize('NFC');
        const size = lengthBytesUTF8(composed) + 1;
        const out = _malloc(size);
        stringToUTF8(composed, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

namespace engine {

namespace {

// NFC of one character through the browser's String.normalize; empty when it fails
// (the character then stays as typed).
std::string nfc(const std::string& utf8)
{
    char* composed = quiz_js_nfc(utf8.c_str());
    if (!composed) {
        log("Composition: the browser cannot normalise the text");
        return std::string();
    }
    std::string out(composed);
    std::free(composed);
    return out;
}

bool hasMark(const std::string& character)
{
    const std::u32string codePoints = utf8::decode(character);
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
            const std::string composed = nfc(character);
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
