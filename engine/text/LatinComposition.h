// LatinComposition: canonical composition (the composing step of NFC) of Latin letters
// with the combining marks after them, e.g. "e" U+0323 U+0302 -> "ệ". Vietnamese text
// typed with combining marks needs it for fonts that have the precomposed letters but not
// every mark glyph; labels compose before they measure and render.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Canonical combining class (0 for base characters and for marks outside U+0300..U+036F).
int combiningClass(char32_t codePoint);

// Puts each run of marks in canonical order, then lets every base letter absorb the marks
// that compose with it, as NFC does, for letters of Latin-1, Latin Extended-A/B and Latin
// Extended Additional. `accept` can refuse a composed letter (the font lacks it): the base
// then keeps that mark as it is. An empty `accept` takes every composition.
std::u32string composeLatin(const std::u32string& text,
                            const std::function<bool(char32_t)>& accept = {});

}  // namespace engine
