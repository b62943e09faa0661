// Images: the input is an encoded picture, decoded as bytes in memory (never unscrambled),
// as a file's bytes with the data-file key (unscrambled after the format is known; the
// "keyed_" seeds are pictures scrambled so), and scrambled here and read back as a file
// with the key, which must give the very picture the memory read gave. A decoded picture
// must have a sane size and exactly its pixels.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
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
    const std::string key = "0123456789abcdef";
    engine::Image plain;
    const bool plainOk = plain.initWithImageData(data, size);
    checkDecoded(plain, plainOk);

    std::vector<std::uint8_t> bytes(data, data + size);
    engine::Image keyed;
    checkDecoded(keyed, keyed.initWithFileData(bytes.data(), bytes.size(), key, "fuzz"));

    // The same picture stored scrambled, as the build stores it, reads back the same.
    bytes.assign(data, data + size);
    engine::FileUtils::scramble(bytes.data(), bytes.size(), key);
    engine::Image stored;
    const bool storedOk = stored.initWithFileData(bytes.data(), bytes.size(), key, "fuzz");
    checkDecoded(stored, storedOk);
    FUZZ_CHECK(storedOk == plainOk);
    if (plainOk) {
        FUZZ_CHECK(stored.getWidth() == plain.getWidth() && stored.getHeight() == plain.getHeight());
        FUZZ_CHECK(std::memcmp(stored.getData(), plain.getData(), plain.getDataLen()) == 0);
    }
    return 0;
}
