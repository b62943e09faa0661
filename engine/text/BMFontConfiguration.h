// BMFontConfiguration: a bitmap font read from a text .fnt file: the line height and base
// line, the page images, and each character's rectangle on its page with its offsets and
// advance, plus kerning pairs. Units are the font's pixels. Loaded through FontCache.
// Parsed numbers are clamped: page coordinates and sizes to 0..16384; offsets, advances,
// kerning, the line height and the base to -4096..4096.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class BMFontConfiguration {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // on the page, y down from its top row
        int xOffset = 0, yOffset = 0;            // from the pen position and the line's top
        int xAdvance = 0;
        int page = 0;
    };

    // Reads the .fnt file (resolved through FileUtils); null, with a log line, when it is
    // missing or holds no "common" line or no character.
    static std::shared_ptr<BMFontConfiguration> load(const std::string& fntFile);
    // Parses the text of a .fnt file; page files are taken relative to `fntPath`'s folder.
    static std::shared_ptr<BMFontConfiguration> parse(const std::string& text, const std::string& fntPath);

    const std::string& getFace() const { return face_; }
    int getFontSize() const { return fontSize_; }
    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    // Page image paths by page id, joined to the .fnt file's folder.
    const std::map<int, std::string>& getPages() const { return pages_; }

    // The glyph of a character, or null when the font has none.
    const Glyph* getGlyph(char32_t codePoint) const;
    // Extra advance between two characters (usually negative); 0 without a pair.
    int getKerning(char32_t first, char32_t second) const;
    // Pen advance of a line: the characters' advances plus kerning. Characters the font
    // lacks take no room.
    int measure(const std::string& utf8Line) const;

private:
    BMFontConfiguration() = default;
    static std::uint64_t pairKey(char32_t first, char32_t second)
    {
        return (static_cast<std::uint64_t>(first) << 32) | second;
    }

    std::string face_;
    int fontSize_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    std::map<int, std::string> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kerning_;
};

}  // namespace engine
