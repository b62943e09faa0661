// Normalizer: the canonical composition (NFC) of one character, the one step of
// composeMarks (Composition.h) that needs the platform's Unicode tables. Implementations:
// IcuNormalizer.cpp (ICU, the desktop's) and WebNormalizer.cpp (the browser's own
// String.normalize: ICU's data would add megabytes to the page).
#pragma once

#include <string>

namespace engine {

// The NFC form of one UTF-8 character (a base with its marks); empty when the platform
// cannot normalise it (the caller then keeps the character as typed).
std::string composedForm(const std::string& character);

}  // namespace engine
