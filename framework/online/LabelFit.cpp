#include "framework/online/LabelFit.h"

#include <cmath>

#include "engine/text/Label.h"

namespace vorn {
namespace online {
namespace {

// The code point at `at` and its length in bytes; a stray byte is itself, length 1.
char32_t codePointAt(const std::string& text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t need = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (need == 0 || at + need > text.size()) {
        length = 1;
        return lead;
    }
    char32_t value = need == 1 ? lead : lead & (0xFF >> (need + 1));
    for (std::size_t i = 1; i < need; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            length = 1;
            return lead;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    length = need;
    return value;
}

bool isCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

float widthOf(engine::Label* label, const std::string& text)
{
    label->setString(text);
    return label->getContentSize().width * std::fabs(label->getScaleX());
}

}  // namespace

std::vector<std::size_t> characterBoundaries(const std::string& text)
{
    std::vector<std::size_t> cuts{0};
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 1;
        const char32_t c = codePointAt(text, at, length);
        // A mark belongs to the character before it: no cut in front of it.
        if (isCombiningMark(c) && cuts.size() > 1) cuts.pop_back();
        at += length;
        cuts.push_back(at);
    }
    return cuts;
}

bool fitLabelWidth(engine::Label* label, float width)
{
    if (!label) return false;
    const std::string text = label->getString();
    if (widthOf(label, text) <= width) return false;
    const std::vector<std::size_t> cuts = characterBoundaries(text);
    const auto shortened = [&](std::size_t cut) {
        std::string head = text.substr(0, cut);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        return head + kEllipsis;
    };
    // Widths grow with the prefix: the longest fitting one by bisection over the cuts.
    std::size_t fits = 0;  // index into cuts; cuts[0] = 0 gives the ellipsis alone
    std::size_t tooWide = cuts.size() - 1;
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (widthOf(label, shortened(cuts[middle])) <= width) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    label->setString(shortened(cuts[fits]));
    return true;
}

}  // namespace online
}  // namespace vorn
