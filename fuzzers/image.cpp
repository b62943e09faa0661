// Images: the input is an encoded picture, decoded as bytes in memory (never unscrambled)
// and as a file's bytes with the data-file key (unscrambled after the format is known).
// A decoded picture must have a sane size and exactly its pixels.
#include <vector>

#include "FuzzSupport.h"
#include "engine/renderer/Image.h"

namespace {

void checkDecoded(const engine::Image& image, bool ok)
{
    if (!ok) {
        FUZZ_CHECK(image.isEmpty());
        return;
    }
    FUZZ_CHECK(engine::Image::acceptsSize(image.getWidth(), image.getHeight()));
    FUZZ_CHECK(image.getDataLen() == static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image plain;
    checkDecoded(plain, plain.initWithImageData(data, size));

    std::vector<std::uint8_t> bytes(data, data + size);
    engine::Image keyed;
    checkDecoded(keyed, keyed.initWithFileData(bytes.data(), bytes.size(), "0123456789abcdef", "fuzz"));
    return 0;
}
