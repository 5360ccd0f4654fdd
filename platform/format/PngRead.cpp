// PNG through libpng's simplified reader, which keeps its own error jumps
// inside and answers with a status and a message.
#include "platform/format/Image.h"
#include "platform/format/ImageSize.h"
#include "util/Errors.h"

#include <cstring>
#include <png.h>

namespace zw {

namespace {
struct PngGuard {
    png_image* img;
    ~PngGuard() { png_image_free(img); }
};
} // namespace

Image ReadPng(const uint8_t* data, size_t size, const std::string& name) {
    if (size < 8 || std::memcmp(data, "\x89PNG", 4) != 0) throw EConvertError(name + ": not a PNG file");
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    PngGuard guard{&png};
    if (!png_image_begin_read_from_memory(&png, data, size))
        throw EConvertError(name + ": not a valid PNG image (" + png.message + ")");
    CheckImageSize(png.width, png.height, size, name, "PNG");
    png.format = PNG_FORMAT_RGBA;
    Image img(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, img.Data(), int(png.width) * 4, nullptr))
        throw EConvertError(name + ": PNG image cannot be decoded (" + png.message + ")");
    return img;
}

} // namespace zw
