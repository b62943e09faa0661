// TrueTypeFont: one TrueType/OpenType face opened at one pixel size, with an optional
// outline thickness, through the linked text rasteriser (FontFace.h). It measures and
// draws single lines of UTF-8 text; layout is TextLayout's business. Instances come from
// FontCache and are shared; main thread only (a face is not safe to share across threads).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBitmap.h"

namespace engine {

class TrueTypeFont {
public:
    // Opens the font file (a full path) at `pixelSize` with an outline of `outline` pixels
    // (0: none). Null, with a log line, when the file cannot be opened as a font.
    static std::shared_ptr<TrueTypeFont> open(const std::string& fullPath, int pixelSize, int outline);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    const std::string& getPath() const { return path_; }
    int getPixelSize() const { return pixelSize_; }
    int getOutline() const { return outline_; }
    // Distance between the tops of two lines, in pixels (the outline not included).
    int getLineHeight() const { return lineHeight_; }
    // Height of a drawn line (ascent to descent), plus twice the outline.
    int getGlyphHeight() const;
    // How far the marks of `line` reach above the font's ascent, in pixels (0 for most
    // text; a capital with two stacked marks, "Ổ", reaches higher). drawLine keeps the
    // baseline where it is for every line, so these rows go above the line's top.
    int rise(const std::string& line) const;

    bool hasGlyph(char32_t codePoint) const;
    // The text composed where this font has the composed letter (see Composition),
    // so marks the font lacks are not drawn as missing glyphs.
    std::string prepare(const std::string& utf8) const;
    // Code points of `utf8` (control characters aside) that this font has no glyph for.
    std::vector<char32_t> missingGlyphs(const std::string& utf8) const;

    // Shaped width of one line in pixels, outline included; 0 for an empty line.
    int measure(const std::string& line) const;
    // Draws one line in `color` with its top-left at (x, y) of `target`, over what is
    // there. With an outline, (x, y) is the top-left of the outline's extent.
    void drawLine(const std::string& line, const Color4B& color, TextBitmap& target, int x, int y) const;

private:
    TrueTypeFont() = default;

    // Logs, once per font, that the font library failed on this font (a damaged file opens
    // and fails only when a glyph is read).
    void logFailure(const char* what) const;

    std::unique_ptr<FontFace> face_;
    mutable bool failureLogged_ = false;
    std::string path_;
    int pixelSize_ = 0;
    int outline_ = 0;
    int lineHeight_ = 0;
};

}  // namespace engine
