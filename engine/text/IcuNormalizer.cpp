// The normaliser over ICU.
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Normalizer.h"

namespace engine {

// Goes from UTF-8 to UTF-16, normalises there and converts back. A failure at any step returns an
// empty string, which composeMarks reads as "keep the typed character".
std::string composedForm(const std::string& utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) {
        log("Composition: no NFC normaliser (%s)", u_errorName(status));
        return std::string();
    }
    // UTF-16 never needs more units than UTF-8 needs bytes, so the byte count suffices, plus one
    // for the terminator: "e" U+0302 is 3 bytes but 2 units.
    std::vector<UChar> source(utf8.size() + 1);
    int32_t sourceLength = 0;
    u_strFromUTF8WithSub(source.data(), static_cast<int32_t>(source.size()), &sourceLength, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return std::string();
    // NFC can be longer than its source (composition exclusions decompose), at most three
    // times in UTF-16.
    std::vector<UChar> composed(static_cast<std::size_t>(sourceLength) * 3 + 1);
    const int32_t composedLength = unorm2_normalize(normalizer, source.data(), sourceLength, composed.data(),
                                                    static_cast<int32_t>(composed.size()), &status);
    if (U_FAILURE(status)) return std::string();
    // A UTF-16 unit becomes at most 3 UTF-8 bytes: U+1EC7 is one unit and 3 bytes, giving a buffer
    // of 4.
    std::string out(static_cast<std::size_t>(composedLength) * 3 + 1, '\0');
    int32_t outLength = 0;
    u_strToUTF8WithSub(&out[0], static_cast<int32_t>(out.size()), &outLength, composed.data(), composedLength,
                       0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return std::string();
    // Cuts the spare zero bytes, which would otherwise end up in the text.
    out.resize(static_cast<std::size_t>(outLength));
    return out;
}

}  // namespace engine
