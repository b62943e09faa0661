#include "engine/text/TrueTypeFont.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/text/Composition.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool isControl(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// Where a font file's table directory points past its end (a file cut short), the name
// of the first such table; "" when every table is inside the file or the file is no plain
// TrueType/OpenType font (a collection, say), which the font library then judges.
std::string tableCutShort(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::string();
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    const auto be = [](const unsigned char* p, int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
        return v;
    };
    unsigned char header[12];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::string();
    const std::uint32_t version = be(header, 4);
    if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565) return std::string();
    const std::uint32_t tables = be(header + 4, 2);
    for (std::uint32_t i = 0; i < tables; ++i) {
        unsigned char record[16];
        if (!in.read(reinterpret_cast<char*>(record), sizeof record)) return "table directory";
        const std::uint64_t end = static_cast<std::uint64_t>(be(record + 8, 4)) + be(record + 12, 4);
        if (end > size) return std::string(reinterpret_cast<const char*>(record), 4);
    }
    return std::string();
}

}  // namespace

std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fullPath, int pixelSize, int outline)
{
    if (pixelSize <= 0) {
        log("TrueTypeFont: bad size %d for %s", pixelSize, fullPath.c_str());
        return nullptr;
    }
    // The font library opens a cut file and later draws nothing for the glyphs it lost.
    if (const std::string table = tableCutShort(fullPath); !table.empty()) {
        log("TrueTypeFont: cannot open %s: the file is cut short (its '%s' table ends past it)", fullPath.c_str(),
            table.c_str());
        return nullptr;
    }
    OpenedFace opened = openFontFace(fullPath, pixelSize, outline > 0 ? outline : 0);
    if (opened.libraryFailed) {
        log("TrueTypeFont: cannot start the font library: %s", opened.error.c_str());
        return nullptr;
    }
    if (!opened.face) {
        log("TrueTypeFont: cannot open %s: %s", fullPath.c_str(), opened.error.c_str());
        return nullptr;
    }
    std::shared_ptr<TrueTypeFont> result(new TrueTypeFont());
    result->face_ = std::move(opened.face);
    result->path_ = fullPath;
    result->pixelSize_ = pixelSize;
    result->outline_ = outline > 0 ? outline : 0;
    result->lineHeight_ = result->face_->lineSkip();
    return result;
}

TrueTypeFont::~TrueTypeFont() = default;

int TrueTypeFont::getGlyphHeight() const
{
    return face_->height() + 2 * outline_;
}

bool TrueTypeFont::hasGlyph(char32_t cp) const
{
    return face_->hasGlyph(cp);
}

std::string TrueTypeFont::prepare(const std::string& utf8) const
{
    return composeMarks(utf8, [this](char32_t cp) { return hasGlyph(cp); });
}

std::vector<char32_t> TrueTypeFont::missingGlyphs(const std::string& utf8) const
{
    std::vector<char32_t> missing;
    for (char32_t cp : utf8::decode(utf8)) {
        if (!isControl(cp) && !hasGlyph(cp)) missing.push_back(cp);
    }
    return missing;
}

void TrueTypeFont::logFailure(const char* what) const
{
    if (failureLogged_) return;
    failureLogged_ = true;
    log("TrueTypeFont: cannot %s with %s: %s", what, path_.c_str(), face_->lastError().c_str());
}

int TrueTypeFont::measure(const std::string& line) const
{
    if (line.empty()) return 0;
    int width = 0;
    int height = 0;
    if (!face_->measure(line, width, height)) {
        logFailure("measure text");
        return 0;
    }
    return width;
}

int TrueTypeFont::rise(const std::string& line) const
{
    if (line.empty()) return 0;
    int width = 0;
    int height = 0;
    if (!face_->measure(line, width, height)) return 0;
    return std::max(0, height - getGlyphHeight());
}

void TrueTypeFont::drawLine(const std::string& line, const Color4B& color, TextBitmap& target, int x, int y) const
{
    if (line.empty() || target.isEmpty()) return;
    FaceLine drawn;
    bool drewNothing = false;
    if (!face_->draw(line, color, drawn, drewNothing)) {
        if (!drewNothing) logFailure("draw text");
        return;
    }
    // Marks above the ascent make the picture taller at the top and push the glyphs down:
    // start that much higher, so the baseline (and the descenders) stay in the line.
    y -= std::max(0, drawn.height - getGlyphHeight());
    // The face draws straight alpha; the bitmap wants it premultiplied.
    const std::uint8_t* p = drawn.rgba;
    for (int row = 0; row < drawn.height; ++row) {
        for (int col = 0; col < drawn.width; ++col, p += 4) {
            const unsigned a = p[3];
            if (a == 0) continue;
            const auto premultiply = [a](unsigned c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
            target.blendOver(x + col, y + row, premultiply(p[0]), premultiply(p[1]), premultiply(p[2]),
                             static_cast<std::uint8_t>(a));
        }
    }
}

}  // namespace engine
