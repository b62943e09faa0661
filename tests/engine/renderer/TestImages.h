// Encoders for test pictures, written apart from the engine's own code (zlib for PNG,
// libjpeg's compressor for JPEG), so decode tests do not check the engine against itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testimages {

// A PNG of width x height straight-alpha RGBA pixels, rows top first.
std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
// A baseline JPEG of RGB pixels.
std::vector<std::uint8_t> encodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality);
// Writes bytes to path; false on failure.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A fresh empty directory under the system temp dir, ending in "/".
std::string makeTempDir(const std::string& tag);

}  // namespace testimages
