// Utf8: decoding and encoding of UTF-8 text, and the character boundaries labels break
// lines at (a base letter keeps the combining marks that follow it).
#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace utf8 {

// Code points of `text`; a malformed or truncated sequence becomes U+FFFD.
std::u32string decode(const std::string& text);
// UTF-8 of `text`; code points beyond U+10FFFF and surrogates become U+FFFD.
std::string encode(const std::u32string& text);
void append(std::string& out, char32_t codePoint);

// Whether the code point is a combining mark that belongs to the character before it
// (the combining diacritical blocks and the variation selectors).
bool isCombiningMark(char32_t codePoint);

// Byte offset of the character boundary after the one at `offset` (a code point with
// its combining marks); text.size() at the end.
std::size_t nextCharacter(const std::string& text, std::size_t offset);

}  // namespace utf8
}  // namespace engine
