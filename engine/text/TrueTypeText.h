// TrueTypeText: a text set in a TrueType font: the fonts it needs (the fill and, with an
// outline, an outlined twin drawn under it), its lines laid out in a box, and the bitmap
// they draw to. Labels own one and set it again only when their text or style changes.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextBitmap.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TrueTypeFont;

// Everything about a TrueType text except the text itself. Lengths are in points.
struct TrueTypeStyle {
    std::string fontFile;
    float fontSize = 12.0f;
    Size dimensions;          // fixed box; 0 in a dimension: fit the text
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    float maxLineWidth = 0.0f;  // 0: no wrapping (unless a box width is given)
    bool breakWithoutSpace = false;
    Color4B textColor = Color4B::WHITE;
    int outline = 0;            // thickness; 0: none
    Color4B outlineColor = Color4B::BLACK;
};

class TrueTypeText {
public:
    // Lays out `text` in the style, at `scale` pixels per point. When the style's font
    // cannot be opened the default font of FontCache stands in (logged); false when that
    // fails too, leaving the previous state.
    bool set(const std::string& text, const TrueTypeStyle& style, float scale = 1.0f);

    // New colours for the next render(); the layout stays.
    void setColors(const Color4B& textColor, const Color4B& outlineColor)
    {
        textColor_ = textColor;
        outlineColor_ = outlineColor;
    }

    // The text as drawn (composed for the font, see TrueTypeFont::prepare).
    const std::string& getText() const { return text_; }
    const TextLayout& getLayout() const { return layout_; }
    // The box in points: fixed dimensions, or the lines' extent plus the outline.
    Size getSize() const;
    // Line height in points.
    float getLineHeight() const;
    const TrueTypeFont* getFont() const { return fill_.get(); }
    bool hasFont() const { return fill_ != nullptr; }

    // The pixels of the laid-out text (premultiplied); empty for an empty box.
    TextBitmap render() const;

private:
    std::shared_ptr<TrueTypeFont> fill_;
    std::shared_ptr<TrueTypeFont> outlined_;  // null without an outline
    std::string text_;
    TextLayout layout_;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    float scale_ = 1.0f;
};

}  // namespace engine
