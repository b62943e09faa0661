// Image: decoded pixels in memory, always RGBA with 8 bits per channel, rows top first.
// Decodes PNG and JPEG from a file or from memory and saves PNG with alpha. Pictures read
// from a file are unscrambled with the data-file key when FileUtils' key flag is set,
// unless the caller asks for a plain read; bytes handed in from memory are never unscrambled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg, Raw };

    // Autoreleased empty image (main thread). Worker threads use `new Image()` instead,
    // since the autorelease pool belongs to the main thread.
    static Image* create();
    Image() = default;

    // How a picture read from a file is unscrambled, chosen by the caller for each decode:
    // with the data-file key while FileUtils' key flag is set (the shipped pictures), or
    // never (files the game wrote itself, such as downloaded pictures it cached). Never
    // toggle the flag instead: decodes on worker threads read it at any moment.
    enum class Unscramble { ByKeyFlag, Never };

    // Resolves name through FileUtils' search paths, reads it and decodes it, unscrambled
    // as `unscramble` says. False (and a log line) when missing or not decodable.
    bool initWithImageFile(const std::string& name, Unscramble unscramble = Unscramble::ByKeyFlag);
    // Decodes bytes as read from the file `name` (used only for log lines). When key is
    // not empty the bytes are unscrambled in place after the format is detected.
    bool initWithFileData(std::uint8_t* bytes, std::size_t size, const std::string& key,
                          const std::string& name);
    // Decodes an encoded PNG or JPEG held in memory; never unscrambled.
    bool initWithImageData(const std::uint8_t* data, std::size_t size);
    // Copies width x height RGBA pixels, rows top first.
    bool initWithRawData(const std::uint8_t* rgba, int width, int height, bool premultiplied);

    // Writes a PNG with alpha (straight alpha in the file). False on failure.
    bool saveToFile(const std::string& path) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::uint8_t* getData() const { return pixels_.data(); }
    std::uint8_t* getMutableData() { return pixels_.data(); }
    std::size_t getDataLen() const { return pixels_.size(); }
    // Whether the colour channels are already multiplied by alpha (done on load).
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    Format getFileType() const { return format_; }
    bool isEmpty() const { return pixels_.empty(); }
    // Moves the pixels out, leaving the image empty.
    std::vector<std::uint8_t> takePixels();

    // Format from the first bytes (PNG signature, JPEG start-of-image marker).
    static Format detectFormat(const std::uint8_t* data, std::size_t size);

    // Decoding refuses, before allocating, a picture wider or taller than the largest
    // texture the GL driver takes, or with more pixels than kMaxPixels. The backends set
    // the texture limit once their context is current; until then it is 16384.
    static constexpr std::int64_t kMaxPixels = 4096 * 4096;
    static void setMaxTextureSize(int size);
    static int getMaxTextureSize();
    // Whether a picture of this size may be decoded (and why not, for the log line).
    static bool acceptsSize(std::int64_t width, std::int64_t height, const char** reason = nullptr);

private:
    bool decode(const std::uint8_t* data, std::size_t size, Format format);
    bool decodePng(const std::uint8_t* data, std::size_t size);
    bool decodeJpeg(const std::uint8_t* data, std::size_t size);

    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    Format format_ = Format::Unknown;
};

}  // namespace engine
