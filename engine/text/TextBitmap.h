// TextBitmap: the pixels a label's text is drawn into: premultiplied RGBA, 8 bits per
// channel, rows top first, transparent where nothing is drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    TextBitmap() = default;
    TextBitmap(int w, int h)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), rgba(static_cast<std::size_t>(width) * height * 4, 0)
    {
    }
    bool isEmpty() const { return width == 0 || height == 0; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }

    // Draws one premultiplied pixel over (x, y) ("source over"); outside is ignored.
    void blendOver(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    {
        if (a == 0 || x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* d = pixel(x, y);
        const unsigned keep = 255u - a;
        d[0] = static_cast<std::uint8_t>(r + (d[0] * keep + 127) / 255);
        d[1] = static_cast<std::uint8_t>(g + (d[1] * keep + 127) / 255);
        d[2] = static_cast<std::uint8_t>(b + (d[2] * keep + 127) / 255);
        d[3] = static_cast<std::uint8_t>(a + (d[3] * keep + 127) / 255);
    }
};

}  // namespace engine
