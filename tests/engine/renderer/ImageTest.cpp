/*
 * Checks how Image turns PNG and JPEG bytes, from memory or from a file, into RGBA pixels, and
 * which inputs it must turn down. Tests build their input in memory, then corrupt, scramble or
 * relabel it with the helpers here, so a case differs from a good image in one known way. A failed
 * load has to return false, and most failure cases also require an empty image and a log line. The
 * fixture captures log lines in a vector, which tests clear before a step so that old lines cannot
 * satisfy it. FileUtils, the log sink and the texture size limit are shared by the whole process
 * and must be put back after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <zlib.h>

#include "TestImages.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"

namespace {

using engine::FileUtils;
using engine::Image;

// Scrambling in the tests and FileUtils::setKey both use this key; the scrambled files decode only
// because the two agree.
const char* const kKey = "0123456789abcdef";

// 3x2 picture: opaque primaries on top, then half-transparent white, clear and grey.
std::vector<std::uint8_t> samplePixels()
{
    // The clear pixel keeps a colour (10, 20, 30) under alpha 0, so a decoder that skips
    // premultiplying shows up.
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
            255, 255, 255, 128, 10, 20, 30, 0, 100, 100, 100, 255};
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // File names are appended to this path with no separator, so it has to end in one.
        // Otherwise files would land beside the directory and outlive its removal.
        dir_ = testimages::makeTempDir("image");
        ASSERT_FALSE(dir_.empty());
        engine::setLogEcho(false);
        // The sink holds a pointer to this fixture object, and gtest makes a new one for each
        // test.
        engine::setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override
    {
        // Must happen before the fixture is destroyed: a line logged later would be pushed into a
        // dead vector.
        engine::setLogSink(nullptr);
        engine::setLogEcho(true);
        // Tests set the key and its flag on this instance, so it is dropped to keep them out of
        // the next test.
        FileUtils::destroyInstance();
        std::filesystem::remove_all(dir_);
    }
    // Takes the bytes by value because scrambling works in place; the caller's copy stays plain
    // and can be reused.
    std::string write(const std::string& name, std::vector<std::uint8_t> bytes, bool scramble)
    {
        if (scramble) FileUtils::scramble(bytes.data(), bytes.size(), kKey);
        std::string path = dir_ + name;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // function returns a string.
        EXPECT_TRUE(testimages::writeFile(path, bytes));
        return path;
    }
    bool loggedSomething() const { return !logged_.empty(); }

    std::string dir_;
    std::vector<std::string> logged_;
};

TEST_F(ImageTest, PngDecodesToPremultipliedRgbaWithTopRowFirst)
{
    std::vector<std::uint8_t> png = testimages::encodePng(samplePixels(), 3, 2);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    EXPECT_EQ(image.getFileType(), Image::Format::Png);
    ASSERT_EQ(image.getWidth(), 3);
    ASSERT_EQ(image.getHeight(), 2);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    // Each colour channel is multiplied by alpha / 255: white at alpha 128 gives 255 * 128 / 255 =
    // 128, and the clear pixel becomes all zero.
    const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                                128, 128, 128, 128, 0, 0, 0, 0, 100, 100, 100, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(image.getData(), image.getData() + image.getDataLen()), expected);
}

TEST_F(ImageTest, JpegDecodesOpaqueColours)
{
    const int w = 16, h = 16;
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {200, 40, 90});
    std::vector<std::uint8_t> jpeg = testimages::encodeJpeg(rgb, w, h, 95);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(image.getFileType(), Image::Format::Jpeg);
    ASSERT_EQ(image.getWidth(), w);
    // Row 5, column 7, at four bytes a pixel: (5 * 16 + 7) * 4 = byte 348. JPEG is lossy, so the
    // colours get a tolerance, but the alpha is filled in and must be exact.
    const std::uint8_t* p = image.getData() + (5 * w + 7) * 4;
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 40, 4);
    EXPECT_NEAR(p[2], 90, 4);
    EXPECT_EQ(p[3], 255);
}

// The unscrambling hook: files are unscrambled only while the key flag is on; bytes
// from memory never are.
TEST_F(ImageTest, ScrambledFilesDecodeOnlyWithTheKeyFlagAndMemoryIsNeverUnscrambled)
{
    std::vector<std::uint8_t> png = testimages::encodePng(samplePixels(), 3, 2);
    std::vector<std::uint8_t> rgb(8 * 8 * 3, 77);
    std::vector<std::uint8_t> jpeg = testimages::encodeJpeg(rgb, 8, 8, 90);
    std::string scrambledPng = write("s.png", png, true);
    std::string scrambledJpeg = write("s.jpg", jpeg, true);
    FileUtils* files = FileUtils::getInstance();

    files->setKey(kKey);
    // Setting the key is expected to turn the flag on by itself.
    ASSERT_TRUE(files->getKeyFlag());
    for (const std::string& path : {scrambledPng, scrambledJpeg}) {
        engine::Image image;
        EXPECT_TRUE(image.initWithImageFile(path)) << path;
    }
    engine::Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile(scrambledPng));
    EXPECT_EQ(decoded.getData()[0], 255);
    // Byte 15 is the alpha of the first pixel in the second row: one row of 3 pixels is 12 bytes,
    // plus 3.
    EXPECT_EQ(decoded.getData()[4 * 3 + 3], 128);

    // The same bytes handed over from memory stay as they are, so they do not decode.
    std::vector<std::uint8_t> scrambledBytes = png;
    FileUtils::scramble(scrambledBytes.data(), scrambledBytes.size(), kKey);
    engine::Image fromMemory;
    EXPECT_FALSE(fromMemory.initWithImageData(scrambledBytes.data(), scrambledBytes.size()));
    engine::Image plainFromMemory;
    EXPECT_TRUE(plainFromMemory.initWithImageData(png.data(), png.size()));

    // Only the flag changes here, so the failures below show that the flag decides, not the lack
    // of a key.
    files->setKeyFlag(false);
    logged_.clear();
    for (const std::string& path : {scrambledPng, scrambledJpeg}) {
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(path)) << path;
        EXPECT_TRUE(image.isEmpty());
    }
    EXPECT_TRUE(loggedSomething());
}

TEST_F(ImageTest, MissingOrBrokenFilesFailWithALogLine)
{
    std::vector<std::uint8_t> png = testimages::encodePng(samplePixels(), 3, 2);
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    // Eight bytes are the PNG signature alone, without a single chunk.
    std::vector<std::uint8_t> headerOnly(png.begin(), png.begin() + 8);
    std::vector<std::uint8_t> flippedData = png;
    // A PNG ends with the 12-byte IEND chunk, preceded by the 4-byte CRC of the chunk before it.
    // Twenty bytes from the end is therefore 4 bytes before that CRC, in the last of the
    // compressed data.
    flippedData[flippedData.size() - 20] ^= 0xFF;  // inside IDAT: bad CRC / bad stream
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"truncated.png", truncated},
        {"header.png", headerOnly},
        {"flipped.png", flippedData},
        {"fake.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        logged_.clear();
        std::string path = write(c.name, c.bytes, false);
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(path)) << c.name;
        EXPECT_TRUE(image.isEmpty()) << c.name;
        EXPECT_TRUE(loggedSomething()) << c.name;
        engine::Image fromMemory;
        // For the empty case the pointer may be null with size 0, which has to fail like the rest.
        EXPECT_FALSE(fromMemory.initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
    }
    logged_.clear();
    engine::Image missing;
    EXPECT_FALSE(missing.initWithImageFile(dir_ + "nothing-here.png"));
    EXPECT_TRUE(loggedSomething());
}

// A small file whose header claims a size: the PNG's IHDR rewritten (with its CRC), the
// JPEG's start-of-frame rewritten. Only the header is believable; the data is for 8 x 8.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> png = testimages::encodePng(std::vector<std::uint8_t>(8 * 8 * 4, 200), 8, 8);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        // Writes big-endian, as PNG stores its numbers: 16384 (0x4000) becomes 00 00 40 00.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, width);  // IHDR data starts at 16: signature 8, length 4, type 4
    put32(20, height);
    // The CRC covers the type and the 13 data bytes, 17 from offset 12, so it is computed after
    // both sizes are written. With a stale CRC the file could fail for that instead of for its
    // size.
    put32(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

std::vector<std::uint8_t> jpegClaiming(std::uint16_t width, std::uint16_t height)
{
    std::vector<std::uint8_t> jpeg = testimages::encodeJpeg(std::vector<std::uint8_t>(8 * 8 * 3, 90), 8, 8, 90);
    // Starts after the two-byte start marker; the bound keeps i + 8, the last byte written, inside
    // the data. If no SOF0 is found the JPEG comes back unchanged.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // SOF0: length 2, precision 1, height, width
            // Height comes before width in this segment, high byte first: 20000 (0x4E20) is stored
            // as 4E 20. JPEG headers have no checksum to update.
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

TEST_F(ImageTest, HugeClaimedSizesAreRefusedBeforeDecoding)
{
    // The cases separate two limits. 16384 x 16384 has allowed sides but far too many pixels; 4097
    // x 4096 is 16,781,312 pixels, 4096 more than 4096 x 4096; 16385 x 1 has few pixels but one
    // side too long.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"png 16384 x 16384", pngClaiming(16384, 16384)},
        {"png 4097 x 4096 (pixel cap)", pngClaiming(4097, 4096)},
        {"png 16385 x 1 (texture limit)", pngClaiming(16385, 1)},
        {"jpeg 16384 x 16384", jpegClaiming(16384, 16384)},
        {"jpeg 20000 x 2", jpegClaiming(20000, 2)},
    };
    for (const auto& c : cases) {
        logged_.clear();
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_TRUE(image.isEmpty()) << c.name;
        ASSERT_FALSE(logged_.empty()) << c.name;
        // The data never matches the claimed size, so a decoder would fail too. Requiring the
        // refusal as the first line proves the size check came first.
        EXPECT_NE(logged_.front().find("refused"), std::string::npos) << logged_.front();
    }
    // The GL driver's limit applies once a context reports it.
    Image::setMaxTextureSize(4);
    const std::vector<std::uint8_t> small = pngClaiming(8, 8);
    Image limited;
    EXPECT_FALSE(limited.initWithImageData(small.data(), small.size()));
    // The limit is static and outlives this test; left at 4, it would make later tests with larger
    // images fail.
    Image::setMaxTextureSize(16384);
    Image fits;
    EXPECT_TRUE(fits.initWithImageData(small.data(), small.size()));
    EXPECT_EQ(fits.getWidth(), 8);
}

// A PNG with one more chunk after its header: `body` with `claimed` as its length.
std::vector<std::uint8_t> pngWithChunk(const char* type, const std::string& body, std::uint32_t claimed)
{
    std::vector<std::uint8_t> png = testimages::encodePng(samplePixels(), 3, 2);
    std::vector<std::uint8_t> chunk;
    // The length is written as claimed, whatever the body's real size, which is how a chunk can
    // promise more than it holds.
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(claimed >> (24 - 8 * i)));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    // Skips the 4 length bytes, as a PNG CRC covers type and body only. It matches the bytes
    // really present, so the claimed length is the only thing wrong.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(crc >> (24 - 8 * i)));
    // IHDR has to stay the first chunk, so the new one goes right behind it at 8 + 25 = 33.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // signature 8, IHDR 25
    return png;
}

// libpng takes a text chunk's claimed length before it reads the chunk: a chunk that
// claims more than the file holds is refused, naming it, before libpng sees it.
TEST_F(ImageTest, APngChunkClaimingMoreThanTheFileHoldsIsRefusedNamingIt)
{
    // What is left after the inserted chunk's length and type, its CRC not counted, when
    // its body has 4 bytes.
    const std::uint32_t left = static_cast<std::uint32_t>(testimages::encodePng(samplePixels(), 3, 2).size()) + 16 - 45;
    // The 16 added above is the inserted chunk (length, type, 4-byte body, CRC); the 45 taken off
    // is 33 for signature and IHDR, 8 for length and type, 4 for the CRC. A claim of left + 1 is
    // thus the smallest that cannot fit. The control-byte literal is split because "\x02ab" would
    // be read as one hex escape.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string line;  // empty: decodes
    } cases[] = {
        {"text chunk that fits", pngWithChunk("tEXt", std::string("Title\0quiz", 10), 10), ""},
        {"iTXt claiming 1.7 GB", pngWithChunk("iTXt", "Tag1", 1749635924u),
         "Image: PNG chunk iTXt claims 1749635924 bytes, " + std::to_string(left) + " are left"},
        {"zTXt one byte past the end", pngWithChunk("zTXt", "Note", left + 1),
         "Image: PNG chunk zTXt claims " + std::to_string(left + 1) + " bytes, " + std::to_string(left) + " are left"},
        {"a type of control bytes", pngWithChunk("\x01\x02" "ab", "abcd", 0xFFFFFFFFu),
         "Image: PNG chunk ??ab claims 4294967295 bytes, " + std::to_string(left) + " are left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged_.clear();
        Image image;
        const bool ok = image.initWithImageData(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ok, c.line.empty());
        if (c.line.empty()) {
            EXPECT_EQ(image.getWidth(), 3);
            continue;
        }
        ASSERT_FALSE(logged_.empty());
        // The whole line is compared, so type bytes that cannot be printed must appear as question
        // marks.
        EXPECT_EQ(logged_.front(), c.line);
    }
}

TEST_F(ImageTest, AJpegThatEndsEarlyIsAFailedDecode)
{
    std::vector<std::uint8_t> rgb(64 * 64 * 3);
    // The values wrap at 256 and keep changing, so the compressed picture is not tiny and a cut at
    // two thirds loses real rows.
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> jpeg = testimages::encodeJpeg(rgb, 64, 64, 90);
    Image whole;
    // Shows the complete file decodes, so the failures below come from the cut alone.
    ASSERT_TRUE(whole.initWithImageData(jpeg.data(), jpeg.size()));
    // Rows missing, and only the end marker missing: both are files cut short.
    for (std::size_t keep : {jpeg.size() * 2 / 3, jpeg.size() - 2}) {
        const std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(keep));
        logged_.clear();
        Image image;
        EXPECT_FALSE(image.initWithImageData(cut.data(), cut.size())) << keep;
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(loggedSomething());
    }
}

TEST_F(ImageTest, SavedPngKeepsAlphaAndReloadsToTheSamePixels)
{
    std::vector<std::uint8_t> png = testimages::encodePng(samplePixels(), 3, 2);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    std::string path = dir_ + "saved.png";
    // Loading premultiplies, so the file must hold straight alpha. Were the premultiplied 128
    // saved as is, reloading would give 128 * 128 / 255, about 64.
    ASSERT_TRUE(image.saveToFile(path));
    engine::Image again;
    ASSERT_TRUE(again.initWithImageFile(path));
    ASSERT_EQ(again.getDataLen(), image.getDataLen());
    for (std::size_t i = 0; i < image.getDataLen(); ++i) {
        // Dividing by alpha and multiplying again can round a channel by one step.
        EXPECT_NEAR(again.getData()[i], image.getData()[i], 1) << "byte " << i;
    }
    EXPECT_EQ(again.getData()[4 * 3 + 3], 128);  // alpha survived
    // Saving does not create missing directories; it reports failure.
    EXPECT_FALSE(image.saveToFile(dir_ + "no-such-dir/x.png"));
}

}  // namespace
