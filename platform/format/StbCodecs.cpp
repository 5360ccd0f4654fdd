// JPEG and PNG writing through stb_image_write, compiled here with internal
// linkage so that no other user of stb collides with us.
#include "platform/format/Image.h"
#include "util/Errors.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <memory>

namespace zw {
namespace {

// stb calls this once per chunk of output; ctx is the vector given to the write call, so the
// chunks are appended in the order written.
void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// Both encoders reject an empty picture with EInOutError before reaching stb.
void CheckEncodable(const Image& img, const char* kind) {
    if (img.Empty()) throw EInOutError(std::string("cannot write an empty picture as ") + kind);
}

} // namespace

std::vector<uint8_t> EncodePng(const Image& img) {
    CheckEncodable(img, "PNG");
    std::vector<uint8_t> out;
    // Four components with a row stride of width * 4 bytes: the RGBA rows are read tightly packed;
    // stb returns 0 on failure.
    if (!stbi_write_png_to_func(Append, &out, img.Width(), img.Height(), 4, img.Data(), img.Width() * 4))
        throw EInOutError("PNG encoding failed");
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& img, int quality) {
    CheckEncodable(img, "JPEG");
    std::vector<uint8_t> out;
    // The quality goes to stb as given; stb's JPEG writer ignores the alpha of the four
    // components.
    if (!stbi_write_jpg_to_func(Append, &out, img.Width(), img.Height(), 4, img.Data(), quality))
        throw EInOutError("JPEG encoding failed");
    return out;
}

} // namespace zw
