/*
 * Resolves font names to full paths and shares one loaded font per path, so two names for the same
 * file meet in one entry. TrueType failures are remembered too: reported_ stops repeated log lines
 * and unopenable_ stops repeated attempts to open.
 */
#include "engine/text/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {

FontCache::FontCache()
{
    // Hooks outlive resets, so one registration serves every later instance too.
    static const int purgeHook = Director::getInstance()->addPurgeHook([] { FontCache::destroyInstance(); });
    (void)purgeHook;
}

std::shared_ptr<TrueTypeFont> FontCache::getTrueTypeFont(const std::string& fontFile, int pixelSize, int outline)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        if (reported_.insert(fontFile).second) log("FontCache: font file %s not found", fontFile.c_str());
        return nullptr;
    }
    // Outlines of 0 and below share a key: -1 and 0 both look up (path, size, 0).
    const Key key(fullPath, pixelSize, outline > 0 ? outline : 0);
    auto it = trueType_.find(key);
    if (it != trueType_.end()) return it->second;
    // Keyed by path alone, so a failure at one size also stops attempts at other sizes until
    // purge().
    if (unopenable_.count(fullPath)) return nullptr;
    std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(fullPath, pixelSize, outline);
    if (font) {
        trueType_.emplace(key, font);
    } else {
        unopenable_.insert(fullPath);
    }
    return font;
}

std::shared_ptr<TrueTypeFont> FontCache::getTrueTypeFontOrDefault(const std::string& fontFile, int pixelSize,
                                                                  int outline)
{
    std::shared_ptr<TrueTypeFont> font = getTrueTypeFont(fontFile, pixelSize, outline);
    // When the default font itself failed, a second lookup would only fail again.
    if (font || fontFile == defaultFontFile_) return font;
    // The prefix keeps this entry apart from the bare name getTrueTypeFont may just have inserted,
    // which would otherwise suppress this message.
    if (reported_.insert("default for " + fontFile).second) {
        log("FontCache: using %s instead of %s", defaultFontFile_.c_str(), fontFile.c_str());
    }
    return getTrueTypeFont(defaultFontFile_, pixelSize, outline);
}

std::shared_ptr<BMFontConfiguration> FontCache::getBMFont(const std::string& fntFile)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    // An unresolved name skips the map, so no font is ever stored under an empty path.
    auto it = fullPath.empty() ? bitmap_.end() : bitmap_.find(fullPath);
    if (it != bitmap_.end()) return it->second;
    std::shared_ptr<BMFontConfiguration> font = BMFontConfiguration::load(fntFile);
    if (font) bitmap_.emplace(fullPath, font);
    return font;
}

void FontCache::purge()
{
    trueType_.clear();
    bitmap_.clear();
    // Forgetting failures lets a file that was missing or unopenable be tried, and logged, afresh.
    reported_.clear();
    unopenable_.clear();
}

}  // namespace engine
