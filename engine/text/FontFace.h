// FontFace: the text rasteriser's one face at one pixel size, the seam between the labels
// and the font library. TrueTypeFont keeps what the engine decides (composition, checks of
// the file, logging, the premultiplied bitmap); a face only opens, measures and draws.
// Implementations: SdlFontFace (SDL2_ttf: FreeType with HarfBuzz shaping), the one the
// builds link; another platform's rasteriser is one more file defining openFontFace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Color.h"

namespace engine {

// One line drawn by a face: straight (not premultiplied) RGBA rows, top first. The
// rows may stand taller than the face's height where marks reach above the ascent.
struct FaceLine {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;  // width * height * 4 bytes, owned by the face
};

class FontFace {
public:
    virtual ~FontFace() = default;

    // Distance between the tops of two lines, and the height of a drawn line (ascent to
    // descent), both without the outline; pixels.
    virtual int lineSkip() const = 0;
    virtual int height() const = 0;
    virtual bool hasGlyph(char32_t codePoint) const = 0;
    // The shaped extent of one non-empty UTF-8 line, outline included; false on failure.
    virtual bool measure(const std::string& line, int& width, int& height) const = 0;
    // Draws one non-empty line; the pixels stay valid until the next draw on this face.
    // False when nothing was drawn: `drewNothing` tells a line with no ink (only spaces)
    // from a failure.
    virtual bool draw(const std::string& line, const Color4B& color, FaceLine& out, bool& drewNothing) const = 0;
    // What the library said of its last failure.
    virtual std::string lastError() const = 0;
};

struct OpenedFace {
    std::unique_ptr<FontFace> face;  // null when the file could not be opened
    std::string error;               // the library's reason
    bool libraryFailed = false;      // the font library itself could not start
};

// Opens a font file (a full path) at `pixelSize` with an outline of `outline` pixels.
// Defined by the linked rasteriser.
OpenedFace openFontFace(const std::string& fullPath, int pixelSize, int outline);

}  // namespace engine
