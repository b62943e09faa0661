// FontCache: the fonts labels draw with: TrueType fonts opened once per (file, pixel
// size, outline) and bitmap fonts read once per .fnt file, all shared. Font names resolve through FileUtils' search paths ("arialbd.ttf" finds
// fonts/arialbd.ttf). Labels keep the fonts they use alive, so purging the cache never
// pulls a font from under a label. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/base/Singleton.h"

namespace engine {

class BMFontConfiguration;
class TrueTypeFont;

class FontCache : public Singleton<FontCache> {
public:
    // The font, opened on first use; null when the name resolves to no file or the file is
    // not a font (logged the first time only, and such a file is not tried again).
    std::shared_ptr<TrueTypeFont> getTrueTypeFont(const std::string& fontFile, int pixelSize, int outline = 0);
    // The same, with the default font standing in for one that cannot be opened (said
    // once per name in the log); null when the default font fails too.
    std::shared_ptr<TrueTypeFont> getTrueTypeFontOrDefault(const std::string& fontFile, int pixelSize,
                                                           int outline = 0);

    // The bitmap font of a text .fnt file, read on first use; null (logged) when missing
    // or unreadable.
    std::shared_ptr<BMFontConfiguration> getBMFont(const std::string& fntFile);

    // Font used when a label's own font cannot be opened; "arial.ttf" by default.
    void setDefaultFontFile(const std::string& fontFile) { defaultFontFile_ = fontFile; }
    const std::string& getDefaultFontFile() const { return defaultFontFile_; }

    // Forgets every cached font (fonts in use stay open until their labels let go).
    void purge();
    std::size_t getFontCount() const { return trueType_.size() + bitmap_.size(); }

private:
    friend class Singleton<FontCache>;
    FontCache();

    using Key = std::tuple<std::string, int, int>;  // full path, pixel size, outline
    std::map<Key, std::shared_ptr<TrueTypeFont>> trueType_;
    std::map<std::string, std::shared_ptr<BMFontConfiguration>> bitmap_;  // by full path
    std::set<std::string> reported_;    // names and paths whose failure was logged
    std::set<std::string> unopenable_;  // full paths that are no font
    std::string defaultFontFile_ = "arial.ttf";
};

}  // namespace engine
