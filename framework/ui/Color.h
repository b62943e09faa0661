// Colour texts of the configuration data ("#RGB", "#RRGGBB", "#RRGGBBAA") as engine colours.
#pragma once

#include <string>

#include "engine/base/Color.h"

namespace vorn {

// The first character is skipped whatever it is. Four characters: single hex digits, each
// times 17; seven: three hex pairs; nine: four pairs, the fourth (alpha) ignored. Any other
// length, or a text of those lengths with a character that is no hex digit: white.
engine::Color3B color(const std::string& text);

}  // namespace vorn
