/*
 * Splits a text buffer into lines at CR LF, LF or CR; ReadTextLines reads a whole file and splits
 * it the same way.
 */
#include "platform/format/TextFile.h"

#include "util/Paths.h"

namespace zw {

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF counts as one end: "a\r\nb" gives "a", "b", while "a\r\rb" gives "a", "", "b".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return SplitTextLines(ReadFileText(path)); }

} // namespace zw
