// Fitting a label's text into a column: a text too wide is cut at a character boundary
// and ends in "…". A character is a code point with the combining marks that follow it,
// so a cut never parts a Vietnamese letter from its tone mark (decomposed text), nor a
// multi-byte UTF-8 sequence.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace vorn {
namespace online {

inline constexpr const char* kEllipsis = "…";

// The byte offsets where `text` may be cut, ascending, 0 and text.size() included. Bytes
// that are not UTF-8 count one character each.
std::vector<std::size_t> characterBoundaries(const std::string& text);

// Sets the label's text to the longest run of whole characters of its text (trailing
// spaces dropped) followed by "…" whose width, in the label's parent's units, is at most
// `width`; text that fits stays whole. Returns whether the text was cut. At least the
// "…" remains.
bool fitLabelWidth(engine::Label* label, float width);

}  // namespace online
}  // namespace vorn
