/*
 * Turns the text of a .fnt file into lookup tables for glyphs, kerning and page images, then
 * answers queries from them. Loading resolves the name, reads the file and hands the text to the
 * parser, which splits each line into a tag and its fields and stores what the tag calls for.
 * Numbers pass through clamping helpers on the way in, so later sums start from bounded values.
 * Once parsing has returned, the tables are only read here, and measuring a line combines the
 * glyph and kerning lookups.
 */
#include "engine/text/BMFontConfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

using Fields = std::unordered_map<std::string, std::string>;

// Splits `tag key=value key="quoted value" ...` into the tag and its fields.
std::string parseLine(const std::string& line, Fields& fields)
{
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    const std::size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    const std::string tag = line.substr(tagStart, i - tagStart);
    // Each pass consumes at least one character: after the spaces, the next one either belongs to
    // a key or is an '=' that gets stepped over. That is what ends the loop on malformed lines.
    while (true) {
        skipSpaces();
        if (i >= line.size()) break;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        const std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                // Without a closing quote the value runs to the end of the line. With one, the
                // scan resumes just past it, so file="my font.png" id=0 gives "my font.png" and
                // then goes on to id.
                const std::size_t end = close == std::string::npos ? line.size() : close;
                value = line.substr(i + 1, end - i - 1);
                i = close == std::string::npos ? line.size() : close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        // A value with no key before it is dropped; a key without '=' is kept with an empty value,
        // and a repeated key keeps its last value.
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// Bounds of parsed metrics: beyond them a font file is broken, and sums of a line's
// advances or a text's line heights would overflow.
constexpr long long kMaxCoordinate = 16384;  // on a page
constexpr long long kMaxMetric = 4096;       // offsets, advances, kerning, line height

// The field as an integer clamped to [low, high]; 0 (clamped) when absent.
int intField(const Fields& fields, const char* key, long long low, long long high)
{
    auto it = fields.find(key);
    // strtoll reads the leading digits, gives 0 for text that is no number and saturates on
    // overflow, so the clamp below still gets a usable value.
    const long long value = it == fields.end() ? 0 : std::strtoll(it->second.c_str(), nullptr, 10);
    return static_cast<int>(std::min(std::max(value, low), high));
}

int coordinateField(const Fields& fields, const char* key) { return intField(fields, key, 0, kMaxCoordinate); }
// Metrics may be negative, unlike coordinates: xoffset=-3 stays -3, and -5000 becomes -4096.
int metricField(const Fields& fields, const char* key) { return intField(fields, key, -kMaxMetric, kMaxMetric); }

std::string folderOf(const std::string& path)
{
    // The slash is kept so that a file name can be appended directly: "fonts/a.fnt" gives
    // "fonts/", and a bare name gives an empty folder.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::shared_ptr<BMFontConfiguration> BMFontConfiguration::load(const std::string& fntFile)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        log("BMFontConfiguration: font file %s not found", fntFile.c_str());
        return nullptr;
    }
    // The parser gets the resolved path, not the name asked for, because page images are located
    // next to the file that was actually found.
    std::shared_ptr<BMFontConfiguration> config = parse(files->getStringFromFile(fullPath), fullPath);
    if (!config) log("BMFontConfiguration: %s is not a text bitmap font", fntFile.c_str());
    return config;
}

std::shared_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, const std::string& fntPath)
{
    std::shared_ptr<BMFontConfiguration> config(new BMFontConfiguration());
    const std::string folder = folderOf(fntPath);
    bool hasCommon = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Fresh for each line, so a field missing here reads as empty or 0 and not as the previous
        // line's value.
        Fields fields;
        const std::string tag = parseLine(line, fields);
        if (tag == "info") {
            config->face_ = fields["face"];
            config->fontSize_ = metricField(fields, "size");
        } else if (tag == "common") {
            hasCommon = true;
            config->lineHeight_ = metricField(fields, "lineHeight");
            config->base_ = metricField(fields, "base");
        } else if (tag == "page") {
            const std::string file = fields["file"];
            if (!file.empty()) config->pages_[coordinateField(fields, "id")] = folder + file;
        } else if (tag == "char") {
            const long id = std::strtol(fields["id"].c_str(), nullptr, 10);
            // 0x10FFFF is the last Unicode code point. Ids outside the range, such as -1, are
            // skipped before the cast to an unsigned character type.
            if (id < 0 || id > 0x10FFFF) continue;
            Glyph glyph;
            glyph.x = coordinateField(fields, "x");
            glyph.y = coordinateField(fields, "y");
            glyph.width = coordinateField(fields, "width");
            glyph.height = coordinateField(fields, "height");
            glyph.xOffset = metricField(fields, "xoffset");
            glyph.yOffset = metricField(fields, "yoffset");
            glyph.xAdvance = metricField(fields, "xadvance");
            glyph.page = coordinateField(fields, "page");
            config->glyphs_[static_cast<char32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            const long first = std::strtol(fields["first"].c_str(), nullptr, 10);
            const long second = std::strtol(fields["second"].c_str(), nullptr, 10);
            if (first < 0 || first > 0x10FFFF || second < 0 || second > 0x10FFFF) continue;
            // Both characters pack into one 64-bit key with the first in the upper half, so the
            // pair (A, V) is distinct from (V, A).
            config->kerning_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                metricField(fields, "amount");
        }
    }
    // A line height of 0 or less is refused along with a missing common line or an empty glyph
    // table, so fonts returned from here have a positive line height.
    if (!hasCommon || config->glyphs_.empty() || config->lineHeight_ <= 0) return nullptr;
    return config;
}

const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(char32_t cp) const
{
    auto it = glyphs_.find(cp);
    // The pointer refers into this object's table, so a caller must keep the configuration alive
    // while using it.
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(char32_t first, char32_t second) const
{
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0 : it->second;
}

int BMFontConfiguration::measure(const std::string& utf8Line) const
{
    std::int64_t width = 0;  // a long line of wide advances passes the int range
    char32_t previous = 0;
    for (char32_t cp : utf8::decode(utf8Line)) {
        const Glyph* glyph = getGlyph(cp);
        if (!glyph) continue;
        // Kerning applies between characters that have glyphs; a missing one leaves `previous`
        // alone, so its neighbours kern as if adjacent. Advances 10 and 8 with a pair of -1
        // measure 17. Label's bitmap layout walks its lines the same way, and the two must stay in
        // step for the measured widths to match what is drawn.
        if (previous) width += getKerning(previous, cp);
        width += glyph->xAdvance;
        previous = cp;
    }
    return static_cast<int>(std::clamp<std::int64_t>(width, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace engine
