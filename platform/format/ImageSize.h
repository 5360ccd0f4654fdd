#pragma once
// A compressed picture may describe far more pixels than it has bytes, but
// not without limit: this bounds what a tiny or damaged file can make a
// decoder allocate. Checked once the header is read, before any decoding.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zw {

constexpr uint64_t kMaxImagePixels = uint64_t(1) << 26;
constexpr uint64_t kImagePixelsPerByte = 4096;

// EConvertError naming the file when w x h is empty or more than size bytes can hold.
void CheckImageSize(uint64_t w, uint64_t h, size_t size, const std::string& name, const char* kind);

} // namespace zw
