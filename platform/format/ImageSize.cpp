/*
 * Throws EConvertError when a width or height is zero or the pixel count passes 2^26 or 4096 per
 * file byte plus 65536; a 100-byte file allows at most 475,136 pixels.
 */
#include "platform/format/ImageSize.h"

#include "util/Errors.h"

namespace zw {

void CheckImageSize(uint64_t w, uint64_t h, size_t size, const std::string& name, const char* kind) {
    uint64_t pixels = w * h;
    if (w == 0 || h == 0 || w > kMaxImagePixels || h > kMaxImagePixels || pixels > kMaxImagePixels ||
        pixels > kImagePixelsPerByte * size + 65536)
        throw EConvertError(name + ": " + kind + " size " + std::to_string(w) + "x" + std::to_string(h) +
                            " is more than the file's " + std::to_string(size) + " bytes can hold");
}

} // namespace zw
