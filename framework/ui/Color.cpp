/*
 * Turns hex colour texts into engine colours; the length alone picks digits per channel and
 * channel count.
 */
#include "framework/ui/Color.h"

#include <cstdint>

namespace vorn {
namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `count` channels of `width` hex digits each, starting after the leading character.
bool readChannels(const std::string& text, int width, int count, int out[3])
{
    for (int channel = 0; channel < count; ++channel) {
        int value = 0;
        for (int i = 0; i < width; ++i) {
            // With two digits per channel, channel 1 starts at index 1 + 1 * 2 = 3.
            const int digit = hexDigit(text[1 + channel * width + i]);
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        // "#F80" gives 15 * 17 = 255, 8 * 17 = 136 and 0. A fourth channel is parsed but not
        // stored, so a bad alpha digit still fails the text.
        if (channel < 3) out[channel] = width == 1 ? value * 17 : value;
    }
    return true;
}

}  // namespace

engine::Color3B color(const std::string& text)
{
    int rgb[3] = {255, 255, 255};
    bool ok = false;
    switch (text.size()) {
    case 4: ok = readChannels(text, 1, 3, rgb); break;
    case 7: ok = readChannels(text, 2, 3, rgb); break;
    case 9: ok = readChannels(text, 2, 4, rgb); break;
    default: break;
    }
    // A failed text may have filled some channels already, so rgb is not used.
    if (!ok) return engine::Color3B::WHITE;
    return engine::Color3B(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                           static_cast<std::uint8_t>(rgb[2]));
}

}  // namespace vorn
