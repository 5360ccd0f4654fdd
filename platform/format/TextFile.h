#pragma once
// Plain text files read line by line. Lines end at CR LF, LF or CR; the bytes
// are kept as they stand (Windows-1250 in the data files), nothing is converted.
#include "platform/format/LineReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Splits text into lines; a last line without an end is kept, an end at the
// very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

// The line reader over a whole file, for callers that only want the lines.
class TextFileReader : public LineReader {
public:
    TextFileReader() : LineReader("", "") {}
    // Reads the whole file (path resolved); EInOutError naming it when it cannot.
    explicit TextFileReader(const std::string& path) : LineReader(FromFile(path)) {}
    static TextFileReader FromText(std::string_view text, std::string name) {
        return TextFileReader(LineReader(text, std::move(name)));
    }
    // The next line, "" at the end. LineNumber() is then its 1-based number.
    std::string ReadLine() { return NextQuiet(); }
    size_t LineNumber() const { return size_t(LineReader::LineNumber()); }

private:
    explicit TextFileReader(LineReader r) : LineReader(std::move(r)) {}
};

// All lines of a file (path resolved).
std::vector<std::string> ReadTextLines(const std::string& path);

} // namespace zw
