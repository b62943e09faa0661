/*
 * A set of independent text helpers that work on bytes, not on decoded characters. Case changes,
 * URL coding, padding and repeating return new strings, while replace and the trims edit the
 * caller's string in place. The layout helpers build on each other: getLineCount divides the width
 * from getStringWidth, which in turn weighs the counts from countCharacter.
 */
#include "framework/ui/StringHelpers.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <cstring>
#include <sstream>

namespace vorn {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Escapes of these bytes are left as they are: decoding them would change what a URL means.
bool keepsEscape(int v)
{
    return v == '!' || v == '$' || v == '=' || v == '_' || (v >= 0x26 && v <= 0x3B) ||
           (v >= 0x3F && v <= 0x5A) || (v >= 0x61 && v <= 0x7A);
}

bool isSpace(char c)
{
    // The cast matters because std::isspace is undefined for negative values, which bytes from
    // 0x80 up become where char is signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string tolower(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        // Upper and lower case ASCII letters differ only in bit 0x20: 'A' is 0x41, 'a' is 0x61.
        // The range test keeps other characters and UTF-8 bytes unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    }
    return out;
}

std::string toupper(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c & ~0x20);
    }
    return out;
}

void replace(std::string& text, const char* search, const char* replacement)
{
    const std::size_t searchLength = std::strlen(search);
    // An empty search would match at every position and the loop would not end.
    if (searchLength == 0) return;
    const std::size_t replacementLength = std::strlen(replacement);
    std::size_t pos = text.find(search, 0, searchLength);
    while (pos != std::string::npos) {
        text.replace(pos, searchLength, replacement, replacementLength);
        // Continues behind the inserted text, so replacing "a" with "aa" ends instead of matching
        // its own output.
        pos = text.find(search, pos + replacementLength, searchLength);
    }
}

// Escapes just the space and bytes from 0x80 up, so delimiters such as / and & pass through.
std::string urlEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c >= 0x80) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string urlDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        // An escape that is cut short or has a non-hex digit falls through and is copied as it
        // stands. "%20" becomes a space, while "%41" stays "%41" because keepsEscape covers 0x41.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            const int v = hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]);
            if (keepsEscape(v)) {
                out += '%';  // the digits follow as ordinary bytes
            } else {
                out += static_cast<char>(v);
                i += 2;
            }
            continue;
        }
        out += c;
    }
    return out;
}

// Adds to the caller's counters, so they must start at zero for the return value to be this text's
// count. Every lead byte from 0x80 up is taken as a three-byte character.
int countCharacter(const char* text, int& multiByte, int& singleByte)
{
    const std::size_t length = std::strlen(text);
    std::size_t i = 0;
    while (i < length) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++singleByte;
            i += 1;
        } else {
            ++multiByte;
            i += 3;
        }
    }
    return multiByte + singleByte;
}

float getStringWidth(const char* text, float fontSize)
{
    int multi = 0;
    int single = 0;
    countCharacter(text, multi, single);
    const float m = static_cast<float>(multi) * fontSize;
    const float s = static_cast<float>(single) * fontSize / 3.0f;
    // A multi-byte character is one font size wide, a single byte two thirds of it. At size 24,
    // one multi-byte and two single-byte characters give 24 + 16 + 16 = 56.
    return m + (s + s);
}

int getLineCount(const char* text, float fontSize, float lineWidth)
{
    // No line to fill, or a quotient that is no count (NaN, infinite, past int): 0 lines,
    // rather than casting it to int.
    if (!(lineWidth > 0.0f)) return 0;
    const float w = getStringWidth(text, fontSize);
    const float quotient = w / lineWidth;
    if (!std::isfinite(quotient) || quotient >= static_cast<float>(std::numeric_limits<int>::max()) ||
        quotient <= static_cast<float>(std::numeric_limits<int>::min())) {
        return 0;
    }
    const int n = static_cast<int>(quotient);
    // Rounds up when a remainder is left: width 56 on lines of 50 gives 2, width 100 gives exactly
    // 2, and empty text gives 0.
    return (w - lineWidth * static_cast<float>(n) > 0.0f) ? n + 1 : n;
}

bool startsWith(std::string text, std::string prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

char* toChar(std::string text)
{
    // The caller owns the array and must free it with delete[].
    char* out = new char[text.size() + 1];
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return out;
}

std::string repeat(std::string text, int count)
{
    std::string out;
    // Must precede the cast below, which would turn a negative count into a huge size.
    if (count <= 0) return out;
    out.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

namespace {

int padCount(const std::string& text, int width, const std::string& pad)
{
    if (pad.empty() || width <= static_cast<int>(text.size())) return 0;
    // Counts whole pads only, so the result may stay short of width: 3 bytes padded to 10 with
    // "ab" gets 7 / 2 = 3 pads and ends at 9. The empty-pad test above prevents a division by
    // zero.
    return (width - static_cast<int>(text.size())) / static_cast<int>(pad.size());
}

}  // namespace

std::string rightPad(std::string text, int width, std::string pad)
{
    const int count = padCount(text, width, pad);
    return count > 0 ? text + repeat(pad, count) : text;
}

std::string rightPad(std::string text, int width)
{
    return rightPad(std::move(text), width, " ");
}

std::string leftPad(std::string text, int width, std::string pad)
{
    const int count = padCount(text, width, pad);
    return count > 0 ? repeat(pad, count) + text : text;
}

std::string leftPad(std::string text, int width)
{
    return leftPad(std::move(text), width, " ");
}

std::vector<std::string>& split(const std::string& text, char delimiter,
                                std::vector<std::string>& pieces)
{
    std::istringstream in(text);
    std::string piece;
    // Appends to what pieces already holds. "a,,b," gives "a", "" and "b": inner empty pieces are
    // kept, but a trailing delimiter adds none, and empty text gives nothing.
    while (std::getline(in, piece, delimiter)) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<std::string> split(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    split(text, delimiter, pieces);
    return pieces;
}

std::string& ltrim(std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    text.erase(0, i);
    return text;
}

std::string& rtrim(std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1])) --end;
    text.erase(end);
    return text;
}

std::string& trim(std::string& text)
{
    // Trimming the end first leaves ltrim fewer bytes to move. Text of spaces alone becomes empty.
    return ltrim(rtrim(text));
}

}  // namespace vorn
