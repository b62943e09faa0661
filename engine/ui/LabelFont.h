// setLabelFont: gives a text widget's label a TrueType font file at a size, keeping its
// outline; a name that is no font file goes to the text layer's font lookup instead
// (which falls back to its default font).
#pragma once

#include <string>

namespace engine {

class Label;

namespace ui {

// An empty name keeps the label's current font and changes only the size.
void setLabelFont(Label* label, const std::string& fontName, float fontSize);

}  // namespace ui
}  // namespace engine
