// TrueType labels: the input's first byte picks a shipped font and style, the rest is the
// text in any bytes. It is composed for the font, laid out (wrapped, in a box) and drawn
// to the label's bitmap.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/text/TrueTypeText.h"

namespace {

std::vector<std::string> fonts()
{
    std::vector<std::string> out;
    std::istringstream list(QUIZ_FUZZ_FONTS);
    std::string path;
    while (std::getline(list, path, '|')) out.push_back(path);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> kFonts = fonts();
    if (size < 1) return 0;
    const std::uint8_t pick = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(size - 1, 512));

    engine::TrueTypeStyle style;
    style.fontFile = kFonts[pick % kFonts.size()];
    style.fontSize = 10.0f + static_cast<float>((pick >> 1) % 4) * 8.0f;
    style.outline = (pick & 0x10) ? 2 : 0;
    style.breakWithoutSpace = (pick & 0x20) != 0;
    if (pick & 0x40) style.maxLineWidth = 90.0f;
    if (pick & 0x80) style.dimensions = engine::Size(160.0f, 60.0f);
    style.hAlignment = engine::TextHAlignment::CENTER;

    engine::TrueTypeText label;
    if (!label.set(text, style)) return 0;
    label.render();
    return 0;
}
