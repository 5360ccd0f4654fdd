#include "util/TextCheck.h"

#include <cstdio>

namespace zw {

std::string TextProblem(std::string_view bytes, bool lastLineEnd) {
    if (bytes.empty()) return "is empty";
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        // Tabs, line ends, form feeds and a DOS end-of-file mark occur in text.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "holds binary data (byte 0x%02X at offset %zu)", c, i);
            return buf;
        }
    }
    if (lastLineEnd && bytes.back() != '\n' && bytes.back() != '\r' && bytes.back() != 0x1A)
        return "ends inside a line (cut short?)";
    return "";
}

} // namespace zw
