// The normaliser of the web build: the browser's String.normalize.
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/text/Normalizer.h"

// Normalises text in the browser and returns it through the module's heap: the script allocates
// the buffer, composedForm copies and frees it, and an exception becomes null, then an empty
// string.
EM_JS(char*, quiz_js_nfc, (const char* text), {
    try {
        const composed = UTF8ToString(text).normalize('NFC');
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
        const size = lengthBytesUTF8(composed) + 1;
        const out = _malloc(size);
        stringToUTF8(composed, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

namespace engine {

std::string composedForm(const std::string& utf8)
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

}  // namespace engine
