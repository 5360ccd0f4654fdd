#include "game/ControlsFile.h"

#include "platform/format/LineReader.h"
#include "util/tzdlogger.h"
#include "util/Errors.h"
#include "util/Paths.h"

#include <cctype>
#include <climits>

namespace zw {

namespace {

// The integer at the start of a line (leading blanks skipped); false when
// the line does not begin with one or it does not fit 32 bits.
bool LeadingInteger(const std::string& line, int32_t& value) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    size_t digits = 0;
    long long v = 0;
    // The loop stops once v passes INT_MAX + 1, so the long long never overflows and -2147483648
    // still parses. Text after the digits is ignored: "12 x" gives 12, while "+" alone fails.
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i, ++digits) {
        v = v * 10 + (line[i] - '0');
        if (v > INT_MAX + 1LL) return false;
    }
    if (digits == 0) return false;
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = int32_t(v);
    return true;
}

void Store(TControls& c, size_t lineNo, int32_t v) {
    if (lineNo <= 4) {
        if (v >= 1 && v <= 4) c.JoyButtons[lineNo] = v - 1;
    } else if (lineNo == 5) {
        c.JoyDeadZoneY = v;
    } else if (lineNo == 6) {
        c.JoyDeadZoneX = v;
    } else {
        c.Klawisze[lineNo - 6] = v;
    }
}

} // namespace

void ReadControls(const std::string& fileName, const std::vector<uint8_t>& bytes, TControls& controls,
                  tzdlogger* log) {
    LineReader in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fileName, log);
    in.LogEntriesAsLines();
    // Blank lines at the end of the file are not entries.
    int entries = in.LineCount();
    while (entries > 0 && in.Lines()[size_t(entries - 1)].find_first_not_of(" \t") == std::string::npos) --entries;
    // Blank lines inside the range are still entries and go to in.Fail; lines beyond 6 +
    // kKeyActions are never read.
    for (int n = 1; n <= entries && n <= 6 + kKeyActions; ++n) {
        const std::string& line = in.Next();
        int32_t v = 0;
        if (!LeadingInteger(line, v)) in.Fail("'" + line + "' is not an integer");
        Store(controls, size_t(n), v);
    }
    in.Ok();
}

void WczytajKlawisze(const std::string& fileName, TControls& controls, tzdlogger* log) {
    std::vector<uint8_t> bytes = ReadFileBytes(fileName);
    ReadControls(fileName, bytes, controls, log);
}

} // namespace zw
