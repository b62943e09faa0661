/*
 * Converts between UTF-8 bytes and code points, and finds where one visible character ends.
 * decode() and nextCharacter() both step through the bytes with decodeAt(), so they agree on where
 * a code point ends, even in malformed text. Bad input does not fail: it turns into U+FFFD, in
 * both directions.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i]; advances i past it (one byte for a bad sequence).
char32_t decodeAt(const std::string& text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes; a lower result is an overlong form. E1 BB 94
    // gives 1, then 0x7B, then 0x1ED4, which is above the 0x800 of three bytes.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte with no lead, or a byte that can start no sequence.
        ++i;
        return kReplacement;
    }
    // Keeps the loop below from reading past the end. A text ending in E1 BB yields two U+FFFD,
    // one for each byte.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Skipping just the lead lets the byte that broke the sequence be read afresh: C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // From here the whole sequence is consumed, even when its value is refused: C0 80 gives one
    // U+FFFD.
    i += length;
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

std::u32string decode(const std::string& text)
{
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(decodeAt(text, i));
    return out;
}

void append(std::string& out, char32_t cp)
{
    // Replaced before the length is chosen, so U+FFFD goes out through the three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(const std::u32string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) append(out, cp);
    return out;
}

bool isCombiningMark(char32_t cp)
{
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

std::size_t nextCharacter(const std::string& text, std::size_t offset)
{
    if (offset >= text.size()) return text.size();
    // The first code point is taken without a test, so a mark at the start still moves the offset
    // on.
    decodeAt(text, offset);
    while (offset < text.size()) {
        // decodeAt moves its index, so a probe looks ahead and offset follows only over a mark.
        // For "e", U+0301, "x" from 0 it goes to 1, then 3, and stops before the "x".
        std::size_t probe = offset;
        if (!isCombiningMark(decodeAt(text, probe))) break;
        offset = probe;
    }
    return offset;
}

}  // namespace utf8
}  // namespace engine
