#pragma once
// The board files are read with the one line reader: lines end with CR LF,
// LF or CR, and a last line without an end still counts. Their log has each
// entry on a line of its own: "[" n "]:" line, then "..ok".
#include "platform/format/LineReader.h"

#include <functional>
#include <string>
#include <string_view>

namespace zw {

// Receives each entry a board reader logs, so that a log shows where reading
// stopped. Empty: nothing is logged.
using BoardLineLog = std::function<void(const std::string&)>;

// The line reader with the board files' own calls; errors name file and line.
class BoardLineReader : public LineReader {
public:
    BoardLineReader(std::string_view bytes, std::string name, const BoardLineLog* log = nullptr);

    // The next line (logged); EInOutError when the file has ended ("expected"
    // says what was wanted). Call Ok() once the line has been taken.
    std::string_view Next(const char* expected);
    void Ok() const { LineReader::Ok(); }
    // The next line as an integer; EConvertError when it is not one.
    int NextInt(const char* expected);
    // The first character of the next line; EConvertError when the line is empty.
    char NextChar(const char* expected);
};

} // namespace zw
