// Decoding goes through libpng's simplified API and libjpeg with a setjmp error exit, so a
// broken file is a logged failure and never an abort.
#include "engine/renderer/Image.h"

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Written by the main thread when a context is made, read by loader threads.
std::atomic<int> sMaxTextureSize{16384};

// Works in place on RGBA bytes. Adding 127 before dividing rounds to the nearest value: 200 at
// alpha 128 gives (25600 + 127) / 255 = 100. At alpha 0 the colour becomes 0 and cannot be
// recovered.
void premultiply(std::uint8_t* rgba, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        unsigned a = rgba[3];
        if (a == 255) continue;
        rgba[0] = static_cast<std::uint8_t>((rgba[0] * a + 127) / 255);
        rgba[1] = static_cast<std::uint8_t>((rgba[1] * a + 127) / 255);
        rgba[2] = static_cast<std::uint8_t>((rgba[2] * a + 127) / 255);
    }
}

// Undoes premultiply only approximately: 100 at alpha 128 gives (25500 + 64) / 128 = 199, where
// the colour had been 200. Alpha 0 is skipped because it would divide by zero.
void unpremultiply(std::uint8_t* rgba, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        unsigned a = rgba[3];
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned v = (rgba[c] * 255u + a / 2) / a;
            // A colour above its alpha, possible in raw pixels, would overflow the byte: 200 at
            // alpha 100 gives 510 and is held at 255.
            rgba[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

// mgr must stay the first member: libjpeg holds only a pointer to it, and jpegErrorExit casts that
// pointer back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Stands in for libjpeg's default handler, which ends the process. libjpeg does not expect this
// call to return, so it jumps back to the setjmp in decodeJpeg, with the message formatted first
// for the log.
void jpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are silent, except the end of the data coming early: the library would fill
// the missing rows and call it a picture, so that is a failed decode.
void jpegMessage(j_common_ptr cinfo, int level)
{
    // libjpeg passes -1 for a warning and 0 or more for trace messages.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) jpegErrorExit(cinfo);
}

// libpng allocates an ancillary chunk's whole claimed length before reading it, so a
// few hundred bytes claiming 1.7 GB cost 1.7 GB. In memory every chunk must fit in what
// is left: the first one that does not is named (false), up to IEND.
bool pngChunksFit(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFrame = 12;  // length, type, CRC
    // Each turn needs the 8 bytes of length and type. The position never passes the end, because a
    // chunk is stepped over only after it was found to fit, so the subtraction below cannot wrap.
    for (std::size_t at = kSignature; at + 8 <= size;) {
        const std::uint32_t length = (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
                                     (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
        char type[5] = {0, 0, 0, 0, 0};
        // The type comes from the file, so bytes that are not printable ASCII are shown as '?' in
        // the log line.
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t c = data[at + 4 + i];
            type[i] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
        }
        const std::size_t left = size - at - 8;
        // The first test keeps the subtraction in the second from wrapping; the 4 is the CRC after
        // the data. With 103 bytes left, a claim of 100 leaves 3 and is refused, and the log names
        // 99 as available.
        if (length > left || left - length < 4) {
            log("Image: PNG chunk %s claims %u bytes, %zu are left", type, length, left < 4 ? 0 : left - 4);
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += kFrame + length;
    }
    // Also reached when the data runs out with no IEND; judging that is left to libpng's own read.
    return true;
}

}  // namespace

Image* Image::create()
{
    Image* image = new (std::nothrow) Image();
    if (image) image->autorelease();
    return image;
}

void Image::setMaxTextureSize(int size)
{
    // Zero and negative sizes are ignored, so the limit stays positive.
    if (size > 0) sMaxTextureSize.store(size);
}

int Image::getMaxTextureSize() { return sMaxTextureSize.load(); }

// The side limits are tested before the product, which is computed in 64 bits and so cannot
// overflow. On acceptance *reason is set to null; reason itself may be null.
bool Image::acceptsSize(std::int64_t width, std::int64_t height, const char** reason)
{
    const char* why = nullptr;
    const std::int64_t limit = getMaxTextureSize();
    if (width <= 0 || height <= 0) {
        why = "empty";
    } else if (width > limit || height > limit) {
        why = "larger than the texture limit";
    } else if (width * height > kMaxPixels) {
        why = "more pixels than allowed";
    }
    if (reason) *reason = why;
    return why == nullptr;
}

Image::Format Image::detectFormat(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data && size >= 8 && std::memcmp(data, pngSignature, 8) == 0) return Format::Png;
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::initWithImageFile(const std::string& name, Unscramble unscramble)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        log("Image: file not found: %s", name.c_str());
        return false;
    }
    Data data = files->getDataFromFile(path);
    if (data.isNull()) {
        log("Image: cannot read %s", path.c_str());
        return false;
    }
    // An empty key is how initWithFileData is told to leave the bytes as they are, so it is filled
    // in only when both the caller and the key flag ask for it.
    const bool keyed = unscramble == Unscramble::ByKeyFlag && files->getKeyFlag();
    std::string key = keyed ? files->getKey() : std::string();
    return initWithFileData(data.getBytes(), data.getSize(), key, path);
}

bool Image::initWithFileData(std::uint8_t* bytes, std::size_t size, const std::string& key,
                             const std::string& name)
{
    // The first ten bytes are stored plain, so the format is known before unscrambling.
    Format format = detectFormat(bytes, size);
    if (format == Format::Unknown) {
        log("Image: unknown image format: %s", name.c_str());
        return false;
    }
    // Rewrites the caller's buffer, so the same bytes must not be passed in again with the key.
    if (!key.empty()) FileUtils::unscramble(bytes, size, key);
    if (!decode(bytes, size, format)) {
        log("Image: cannot decode %s", name.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size)
{
    Format format = detectFormat(data, size);
    if (format == Format::Unknown) {
        log("Image: unknown image format in memory (%zu bytes)", size);
        return false;
    }
    if (!decode(data, size, format)) {
        log("Image: cannot decode image data (%zu bytes)", size);
        return false;
    }
    return true;
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height, bool premultiplied)
{
    if (!rgba || width <= 0 || height <= 0) {
        log("Image: bad raw data %dx%d", width, height);
        return false;
    }
    // rgba must hold width * height * 4 bytes with no padding between rows. The cast comes first
    // so that the product is computed in size_t rather than int.
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    format_ = Format::Raw;
    return true;
}

// Hands the pixels over by swapping, without a copy. The image is left empty with size 0 x 0, so a
// later saveToFile fails; format_ and premultiplied_ keep their values.
std::vector<std::uint8_t> Image::takePixels()
{
    std::vector<std::uint8_t> out;
    out.swap(pixels_);
    width_ = height_ = 0;
    return out;
}

bool Image::decode(const std::uint8_t* data, std::size_t size, Format format)
{
    // Whatever is not Png goes to the JPEG decoder, so callers turn Unknown away first.
    bool ok = format == Format::Png ? decodePng(data, size) : decodeJpeg(data, size);
    if (!ok) {
        // A decoder may fail after filling part of pixels_; clearing here keeps a partial picture
        // from being used. A picture held before the call is lost too.
        pixels_.clear();
        width_ = height_ = 0;
        return false;
    }
    format_ = format;
    return true;
}

bool Image::decodePng(const std::uint8_t* data, std::size_t size)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // Has to run before libpng sees the data, since reading the header can already allocate for a
    // chunk.
    if (!pngChunksFit(data, size)) return false;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        log("Image: PNG header: %s", png.message);
        return false;
    }
    // Makes libpng convert palette, grey and 16-bit pictures to 8-bit RGBA. PNG_IMAGE_SIZE below
    // depends on it, so it is set before the buffer is sized.
    png.format = PNG_FORMAT_RGBA;
    const char* reason = nullptr;
    // The header alone gives the size, so an oversized picture is refused before its pixels are
    // allocated. From here on, leaving early needs png_image_free.
    if (!acceptsSize(png.width, png.height, &reason)) {
        log("Image: PNG size %ux%u refused: %s", png.width, png.height, reason);
        png_image_free(&png);
        return false;
    }
    pixels_.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels_.data(), 0, nullptr)) {
        log("Image: PNG data: %s", png.message);
        png_image_free(&png);
        return false;
    }
    width_ = static_cast<int>(png.width);
    height_ = static_cast<int>(png.height);
    premultiply(pixels_.data(), pixels_.size() / 4);
    premultiplied_ = true;
    return true;
}

bool Image::decodeJpeg(const std::uint8_t* data, std::size_t size)
{
    // Only plain data lives between setjmp and a possible longjmp; pixels_ is a member.
    jpeg_decompress_struct cinfo;
    JpegError err;
    // The error handlers are installed before jpeg_create_decompress, because creating the
    // decompressor can itself report an error.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegMessage;
    err.message[0] = '\0';
    // Answers 0 when first called and 1 when a longjmp comes back, so every failure below ends in
    // this one place, where the decompressor is destroyed.
    if (setjmp(err.jump)) {
        log("Image: JPEG data: %s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Before start_decompress, which allocates buffers as wide as the picture.
    const char* reason = nullptr;
    if (!acceptsSize(cinfo.image_width, cinfo.image_height, &reason)) {
        std::snprintf(err.message, sizeof err.message, "size %ux%u refused: %s", cinfo.image_width,
                      cinfo.image_height, reason);
        // Takes the same exit as libjpeg's own errors, with the message already written, so
        // logging and cleanup are not repeated.
        std::longjmp(err.jump, 1);
    }
    // A libjpeg-turbo colour space that writes alpha as 255. It must come after jpeg_read_header,
    // which sets a default output space, and before jpeg_start_decompress, which fixes the layout.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    // The stride below assumes 4 bytes a pixel; any other layout would not match the row buffer.
    if (cinfo.output_components != 4) {
        std::snprintf(err.message, sizeof err.message, "unsupported layout");
        std::longjmp(err.jump, 1);
    }
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 4;
    pixels_.resize(stride * cinfo.output_height);
    // libjpeg advances output_scanline as it delivers rows, so the target row is worked out afresh
    // on each turn and the loop needs no counter.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels_.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    width_ = static_cast<int>(cinfo.output_width);
    height_ = static_cast<int>(cinfo.output_height);
    jpeg_destroy_decompress(&cinfo);
    premultiplied_ = true;  // opaque: straight and premultiplied are the same
    return true;
}

bool Image::saveToFile(const std::string& path) const
{
    if (pixels_.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> straight;
    const std::uint8_t* rows = pixels_.data();
    // PNG stores straight colour. The conversion runs on a copy because the method is const and
    // pixels_ must stay premultiplied.
    if (premultiplied_) {
        straight = pixels_;
        unpremultiply(straight.data(), straight.size() / 4);
        rows = straight.data();
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 keeps libpng from converting to 8 bits, which these pixels already are; the
    // second means rows are packed with no gap, as pixels_ holds them.
    if (!png_image_write_to_file(&png, path.c_str(), 0, rows, 0, nullptr)) {
        log("Image: cannot save %s: %s", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace engine
