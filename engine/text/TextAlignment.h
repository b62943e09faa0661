// TextHAlignment / TextVAlignment: where lines sit across a label's width and where the
// block of lines sits in its height.
#pragma once

namespace engine {

enum class TextHAlignment : int { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment : int { TOP = 0, CENTER = 1, BOTTOM = 2 };

}  // namespace engine
