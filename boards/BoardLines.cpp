/*
 * Reads board files line by line on top of LineReader, adding the expected item to every failure.
 * Next refuses to read past the end with EInOutError naming the line count. NextInt and NextChar
 * take that line and confirm it with Ok only once it converts; otherwise they throw EConvertError
 * with the place and the line's text.
 */
#include "boards/BoardLines.h"

#include "util/Errors.h"
#include "util/NumText.h"

namespace zw {

BoardLineReader::BoardLineReader(std::string_view bytes, std::string name, const BoardLineLog* log)
    : LineReader(bytes, std::move(name)) {
    SetLogLabel("");
    // A null pointer or an empty function both leave the reader without an entry log.
    if (log && *log) SetEntryLog(*log);
}

std::string_view BoardLineReader::Next(const char* expected) {
    if (Eof())
        throw EInOutError(Name() + ": the file ends after line " + std::to_string(LineCount()) + ", expected " +
                          expected);
    return LineReader::Next();
}

int BoardLineReader::NextInt(const char* expected) {
    std::string_view line = Next(expected);
    // A bad line is rethrown with Where() and its text before Ok runs, so the log ends at the
    // failing line without "..ok".
    try {
        int v = ParseInt(line);
        Ok();
        return v;
    } catch (const EConvertError&) {
        throw EConvertError(Where() + "\"" + std::string(line) + "\" is not an integer (" + expected + ")");
    }
}

char BoardLineReader::NextChar(const char* expected) {
    std::string_view line = Next(expected);
    if (line.empty()) throw EConvertError(Where() + "empty line, expected " + expected);
    Ok();
    return line[0];
}

} // namespace zw
