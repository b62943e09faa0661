// The text rasteriser over SDL2_ttf.
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

namespace {

// Opens a font through SDL2_ttf and wraps it as a FontFace that measures and draws single lines.
// openFontFace starts the library, opens the font, sets the outline and hands the font to the
// face, whose destructor closes it. draw renders to a temporary surface and copies that into
// pixels_, one buffer reused by every call, so the FaceLine it fills is valid only until the next
// successful draw on the same face or the face's destruction.
class SdlFontFace final : public FontFace {
public:
    explicit SdlFontFace(TTF_Font* font) : font_(font) {}
    ~SdlFontFace() override
    {
        // The font closes first: the last TTF_Quit shuts down the library that closing it still
        // needs.
        TTF_CloseFont(font_);
        TTF_Quit();
    }

    int lineSkip() const override { return TTF_FontLineSkip(font_); }
    int height() const override { return TTF_FontHeight(font_); }
    bool hasGlyph(char32_t cp) const override { return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)) != 0; }

    bool measure(const std::string& line, int& width, int& height) const override
    {
        return TTF_SizeUTF8(font_, line.c_str(), &width, &height) == 0;
    }

    bool draw(const std::string& line, const Color4B& color, FaceLine& out, bool& drewNothing) const override
    {
        drewNothing = false;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, line.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
        if (!surface) {
            // SDL2_ttf's answer for a text that draws nothing (only spaces, say).
            const char* error = TTF_GetError();
            drewNothing = error && std::strstr(error, "zero width") != nullptr;
            return false;
        }
        // Blended output is ARGB8888 in native order: unpack it to RGBA bytes.
        pixels_.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        std::uint8_t* to = pixels_.data();
        for (int row = 0; row < surface->h; ++row) {
            // Rows are found through pitch, in bytes, because a surface row can be longer than w *
            // 4.
            const auto* from =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
            for (int col = 0; col < surface->w; ++col, to += 4) {
                // For example, p = 0x80FF4020 is written as the bytes FF, 40, 20, 80: alpha moves
                // from the top byte to the end.
                const Uint32 p = from[col];
                to[0] = static_cast<std::uint8_t>(p >> 16);
                to[1] = static_cast<std::uint8_t>(p >> 8);
                to[2] = static_cast<std::uint8_t>(p);
                to[3] = static_cast<std::uint8_t>(p >> 24);
            }
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        out = FaceLine{surface->w, surface->h, pixels_.data()};
        SDL_FreeSurface(surface);
        return true;
    }

    std::string lastError() const override { return TTF_GetError(); }

private:
    TTF_Font* font_;
    mutable std::vector<std::uint8_t> pixels_;
};

}  // namespace

OpenedFace openFontFace(const std::string& fullPath, int pixelSize, int outline)
{
    OpenedFace opened;
    // SDL2_ttf counts its initialisations; every face holds one until it closes.
    if (TTF_Init() != 0) {
        opened.error = TTF_GetError();
        opened.libraryFailed = true;
        return opened;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) {
        // The message is copied before TTF_Quit, which gives back the TTF_Init above since no face
        // exists to do it.
        opened.error = TTF_GetError();
        TTF_Quit();
        return opened;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    opened.face = std::make_unique<SdlFontFace>(font);
    return opened;
}

}  // namespace engine
