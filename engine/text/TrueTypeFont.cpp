#include "engine/text/TrueTypeFont.h"

#include <SDL2/SDL_ttf.h>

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

// SDL2_ttf's answer for a text that draws nothing (only spaces, say): no failure.
bool isZeroWidth(const char* error)
{
    return error && std::strstr(error, "zero width") != nullptr;
}

}  // namespace

std::shared_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& fullPath, int pixelSize, int outline)
{
    if (pixelSize <= 0) {
        log("TrueTypeFont: bad size %d for %s", pixelSize, fullPath.c_str());
        return nullptr;
    }
    // SDL2_ttf counts its initialisations; every font holds one until it closes.
    if (TTF_Init() != 0) {
        log("TrueTypeFont: cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    // The font library opens a cut file and later draws nothing for the glyphs it lost.
    if (const std::string table = tableCutShort(fullPath); !table.empty()) {
        log("TrueTypeFont: cannot open %s: the file is cut short (its '%s' table ends past it)", fullPath.c_str(),
            table.c_str());
        TTF_Quit();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) {
        log("TrueTypeFont: cannot open %s: %s", fullPath.c_str(), TTF_GetError());
        TTF_Quit();
        return nullptr;
    }
    std::shared_ptr<TrueTypeFont> result(new TrueTypeFont());
    result->font_ = font;
    result->path_ = fullPath;
    result->pixelSize_ = pixelSize;
    result->outline_ = outline > 0 ? outline : 0;
    result->lineHeight_ = TTF_FontLineSkip(font);
    if (result->outline_ > 0) TTF_SetFontOutline(font, result->outline_);
    return result;
}

TrueTypeFont::~TrueTypeFont()
{
    if (font_) {
        TTF_CloseFont(font_);
        TTF_Quit();
    }
}

int TrueTypeFont::getGlyphHeight() const
{
    return TTF_FontHeight(font_) + 2 * outline_;
}

bool TrueTypeFont::hasGlyph(char32_t cp) const
{
    return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)) != 0;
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
    log("TrueTypeFont: cannot %s with %s: %s", what, path_.c_str(), TTF_GetError());
}

int TrueTypeFont::measure(const std::string& line) const
{
    if (line.empty()) return 0;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font_, line.c_str(), &width, &height) != 0) {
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
    if (TTF_SizeUTF8(font_, line.c_str(), &width, &height) != 0) return 0;
    return std::max(0, height - getGlyphHeight());
}

void TrueTypeFont::drawLine(const std::string& line, const Color4B& color, TextBitmap& target, int x, int y) const
{
    if (line.empty() || target.isEmpty()) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, line.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!surface) {
        if (!isZeroWidth(TTF_GetError())) logFailure("draw text");
        return;
    }
    // Marks above the ascent make the picture taller at the top and push the glyphs down:
    // start that much higher, so the baseline (and the descenders) stay in the line.
    y -= std::max(0, surface->h - getGlyphHeight());
    // Blended output is ARGB8888 with straight alpha; the bitmap wants it premultiplied.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row) {
        const auto* pixels =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
        for (int col = 0; col < surface->w; ++col) {
            const Uint32 p = pixels[col];
            const unsigned a = p >> 24;
            if (a == 0) continue;
            const auto premultiply = [a](unsigned c) { return static_cast<std::uint8_t>((c * a + 127) / 255); };
            target.blendOver(x + col, y + row, premultiply((p >> 16) & 0xFF), premultiply((p >> 8) & 0xFF),
                             premultiply(p & 0xFF), static_cast<std::uint8_t>(a));
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine
