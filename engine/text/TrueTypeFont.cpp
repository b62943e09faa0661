#include "engine/text/TrueTypeFont.h"

#include <SDL2/SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/text/Composition.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool isControl(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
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

int TrueTypeFont::measure(const std::string& line) const
{
    if (line.empty()) return 0;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font_, line.c_str(), &width, &height) != 0) return 0;
    return width;
}

void TrueTypeFont::drawLine(const std::string& line, const Color4B& color, TextBitmap& target, int x, int y) const
{
    if (line.empty() || target.isEmpty()) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, line.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!surface) return;  // a line of nothing drawable (only spaces, say)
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
