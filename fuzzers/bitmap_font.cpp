// Bitmap fonts and text layout: the input is a .fnt text, a NUL, then a text in any bytes.
// The font is parsed, the text measured and laid out with wrapping, in a box and free.
#include <string>

#include "FuzzSupport.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = all.find('\0');
    const std::string fnt = all.substr(0, nul);
    const std::string text = nul == std::string::npos ? std::string("AA\nA") : all.substr(nul + 1, 2048);

    auto font = engine::BMFontConfiguration::parse(fnt, "/fonts/fuzz.fnt");
    if (!font) return 0;
    FUZZ_CHECK(font->getLineHeight() > 0);
    const auto measure = [&font](const std::string& line) { return font->measure(line); };
    font->measure(text);

    engine::TextLayout::Params params;
    params.lineHeight = font->getLineHeight();
    engine::TextLayout::build(text, params, measure);
    params.maxLineWidth = 1 + static_cast<int>(size % 300);
    params.breakWithoutSpace = (size & 1) != 0;
    params.hAlignment = engine::TextHAlignment::CENTER;
    params.vAlignment = engine::TextVAlignment::BOTTOM;
    const engine::TextLayout wrapped = engine::TextLayout::build(text, params, measure);
    for (const auto& line : wrapped.getLines()) FUZZ_CHECK(line.text.size() <= text.size());
    params.boxWidth = 120;
    params.boxHeight = 40;
    params.padding = 2;
    const engine::TextLayout boxed = engine::TextLayout::build(text, params, measure);
    FUZZ_CHECK(boxed.getWidth() == 120 && boxed.getHeight() == 40);
    return 0;
}
