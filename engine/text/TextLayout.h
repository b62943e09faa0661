// TextLayout: breaks a text into lines and places them in a box, in whole pixels with the
// origin at the top-left and y growing down. Font-independent: widths come from a measure
// function (TrueType labels pass the font's shaped width, bitmap-font labels their glyph
// advances), so the same rules serve both kinds of label.
//
// Rules: "\n" always ends a line. With a wrap width, lines break greedily at spaces (the
// spaces at a break are dropped); a word wider than the line is cut between characters.
// With break-without-space on, a line breaks between any two characters (a letter keeps
// its combining marks) and a space that would start a line is dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/text/TextAlignment.h"

namespace engine {

class TextLayout {
public:
    // Width in pixels of one line of text as it would be drawn.
    using Measure = std::function<int(const std::string& line)>;

    struct Params {
        int lineHeight = 0;          // pixels from one line's top to the next line's top
        int maxLineWidth = 0;        // wrap width; 0: no limit
        bool breakWithoutSpace = false;
        int boxWidth = 0;            // fixed box; 0 in a dimension: fit the text
        int boxHeight = 0;
        int padding = 0;             // room kept on every side (an outline's thickness)
        int topRoom = 0;             // rows above the first line for marks taller than the font
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
    };

    struct Line {
        std::string text;
        int width = 0;
        int x = 0;  // left of the line's text
        int y = 0;  // top of the line's slot
    };

    static TextLayout build(const std::string& text, const Params& params, const Measure& measure);

    const std::vector<Line>& getLines() const { return lines_; }
    // The box: the fixed dimensions, or the text's extent plus the padding on both sides.
    // Zero for an empty text without dimensions.
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // The lines alone, before placing (exposed for measuring helpers).
    static std::vector<std::string> breakLines(const std::string& text, int wrapWidth,
                                               bool breakWithoutSpace, const Measure& measure);

private:
    std::vector<Line> lines_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
