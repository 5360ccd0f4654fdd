/*
 * Wraps one GL texture name, made in the constructor and deleted in the destructor. Both uploads
 * record size and alpha, fill level 0, set wrapping and then filters; the filter choice is kept in
 * linMin_ and linMag_, so UseFilters issues GL calls only when it changes. SetFilters binds the
 * texture to whichever unit is active.
 */
#include "platform/render/GlTexture.h"

#include <vector>

namespace zw {

GlTexture::GlTexture() { glGenTextures(1, &id_); }
GlTexture::~GlTexture() { glDeleteTextures(1, &id_); }

void GlTexture::UploadRgba(const uint8_t* pixels, int width, int height, bool mipmaps, bool repeat) {
    width_ = width;
    height_ = height;
    mipmaps_ = mipmaps;
    hasAlpha_ = false;
    // Stops at the first alpha byte below 255; a fully opaque picture is scanned to the end.
    for (size_t i = 3, n = size_t(width) * height * 4; i < n && !hasAlpha_; i += 4) hasAlpha_ = pixels[i] != 255;
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are read tightly packed; otherwise rows whose byte length is not a multiple of 4, such
    // as a 3-pixel single-channel row, would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows come top-down; texture coordinates follow the model files, whose
    // v runs up from the bottom row, so the picture is flipped on upload.
    std::vector<uint8_t> flipped(size_t(width) * height * 4);
    // Upload row y takes source row height - 1 - y; with height 4, row 0 takes source row 3.
    for (int y = 0; y < height; ++y)
        std::copy(pixels + size_t(height - 1 - y) * width * 4, pixels + size_t(height - y) * width * 4,
                  flipped.begin() + size_t(y) * width * 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Sets the minification filter to match mipmaps_ as set above; a mipmapped filter on a texture
    // without levels would leave it incomplete for sampling.
    SetFilters(true, true);
}

void GlTexture::UploadAlpha(const uint8_t* pixels, int width, int height) {
    width_ = width;
    height_ = height;
    mipmaps_ = false;
    hasAlpha_ = true;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SetFilters(false, false);
}

void GlTexture::UseFilters(bool linearMin, bool linearMag) const {
    if (linearMin == linMin_ && linearMag == linMag_) return;
    // The filter cache is mutable, so a const texture can still change its GL filters.
    const_cast<GlTexture*>(this)->SetFilters(linearMin, linearMag);
}

void GlTexture::SetFilters(bool linearMin, bool linearMag) {
    linMin_ = linearMin;
    linMag_ = linearMag;
    glBindTexture(GL_TEXTURE_2D, id_);
    GLint min = linearMin ? (mipmaps_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR)
                          : (mipmaps_ ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

} // namespace zw
