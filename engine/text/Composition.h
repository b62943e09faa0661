// Composition: the canonical composition (NFC) of text typed with combining marks, e.g.
// "e" U+0323 U+0302 -> "ệ", through ICU's normaliser. Vietnamese typed with marks needs it
// for fonts that have the precomposed letters but not every mark glyph; TrueType labels
// compose before they measure and render.
#pragma once

#include <functional>
#include <string>

namespace engine {

// The UTF-8 text with each character that carries combining marks (a base with the
// marks after it, as utf8::nextCharacter delimits it) replaced by its NFC form, when
// `accept` takes every code point of that form (the font has the glyphs); otherwise the
// character stays as typed. Text without combining marks comes back unchanged, byte for
// byte. An empty `accept` takes every form.
std::string composeMarks(const std::string& utf8, const std::function<bool(char32_t)>& accept = {});

}  // namespace engine
