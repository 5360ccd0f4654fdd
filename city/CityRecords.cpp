/*
 * Turns the map, route and script files' lines into records without building anything. Each Read
 * function walks a LineReader, calling the matching Parse function for each line between Next and
 * Ok. Map lines are keyed by their first two characters, route lines by an "A" plus digit start or
 * a two-letter key, and script lines by a command name followed by a comma. A malformed number
 * fails through the reader, which reports the file and line.
 */
#include "city/CityRecords.h"

#include "platform/format/LineReader.h"
#include "util/Errors.h"
#include "util/Fields.h"
#include "util/NumText.h"

#include <cctype>
#include <string_view>

namespace zw {

namespace {

// Pairs a map key's two-letter text with its kind.
struct KeyName {
    MapKey kind;
    const char* key;
};
// The order the map reader tests the keys in.
constexpr KeyName kMapKeys[] = {
    {MapKey::R1, "R1"}, {MapKey::J1, "J1"}, {MapKey::L1, "L1"}, {MapKey::M1, "M1"}, {MapKey::M3, "M3"},
    {MapKey::ML, "ML"}, {MapKey::PP, "PP"}, {MapKey::U1, "U1"}, {MapKey::ST, "ST"}, {MapKey::PS, "PS"},
    {MapKey::SP, "SP"}, {MapKey::P2, "P2"}, {MapKey::P3, "P3"}, {MapKey::SE, "SE"}, {MapKey::B2, "B2"},
    {MapKey::B3, "B3"}, {MapKey::M2, "M2"}};

// The text between the first and the second double quote ("" when there are not two).
std::string Quoted(const std::string& line) {
    // For a line holding "scene\lamp.3ds" in quotes the result is scene\lamp.3ds. With only one
    // quote the result is "".
    size_t a = line.find('"');
    if (a == std::string::npos) return "";
    size_t b = line.find('"', a + 1);
    return b == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
}

// Values first..first+count-1 of the text after the key into r.v.
void Reals(const LineReader& in, const std::string& rest, MapRecord& r, int count, int first = 0) {
    // Field numbers count from the text after the key, so first=1 skips the stop number in field 0
    // and fills v[1] onward.
    for (int k = 0; k < count; ++k)
        r.v[size_t(first + k)] = in.Real(in.Field(rest, first + k));
}

} // namespace

MapRecord ParseMapLine(const LineReader& in) {
    const std::string& line = in.Line();
    MapRecord r;
    r.line = in.LineNumber();
    // An unknown key leaves kind as None, so no values are read and the map reader builds nothing
    // for that line.
    r.key = line.substr(0, 2);
    for (const KeyName& k : kMapKeys)
        if (r.key == k.key) r.kind = k.kind;
    // Values start at column 3, after the two-letter key and one separator.
    const std::string rest = in.From(3);
    switch (r.kind) {
    case MapKey::None:
        break;
    case MapKey::R1:
    case MapKey::J1:
        Reals(in, rest, r, 3);
        break;
    case MapKey::L1:
        Reals(in, rest, r, 4);
        break;
    case MapKey::PP:
        Reals(in, rest, r, 1);
        break;
    case MapKey::M1:
    case MapKey::M3:
    case MapKey::ML:
    case MapKey::U1:
    case MapKey::M2:
        Reals(in, rest, r, 7);
        r.text = Quoted(line);
        break;
    case MapKey::P2:
    case MapKey::P3:
    case MapKey::B2:
    case MapKey::B3:
        Reals(in, rest, r, 6);
        r.text = Quoted(line);
        break;
    case MapKey::ST:
    case MapKey::PS:
        // ST and PS: the stop number is field 0, then come v[1..4] and the quoted name.
        r.n = in.Int(in.Field(rest, 0), "a stop number");
        Reals(in, rest, r, 4, 1);
        r.text = Quoted(line);
        break;
    case MapKey::SP:
        r.n = in.Int(in.Field(rest, 0), "a stop number");
        Reals(in, rest, r, 5, 1);
        break;
    // SE: four reals, then the start counter and the period as integers in fields 4 and 5, with
    // the counter stored in r.n.
    case MapKey::SE:
        Reals(in, rest, r, 4);
        r.n = in.Int(in.Field(rest, 4), "a start counter");
        r.period = in.Int(in.Field(rest, 5), "a period");
        break;
    }
    return r;
}

// Both header lines are only checked for form; their values are discarded.
void ReadMapHeader(LineReader& in) {
    in.NextQuiet();
    in.Int(in.Line(), "the map's first header line (an integer)");
    in.NextQuiet();
    in.Int(in.Field(0), "the map's second header line (two integers)");
    in.Int(in.Field(1), "the map's second header line (two integers)");
}

std::vector<MapRecord> ReadMapRecords(LineReader& in) {
    ReadMapHeader(in);
    std::vector<MapRecord> out;
    while (!in.Eof()) {
        in.Next();
        out.push_back(ParseMapLine(in));
        in.Ok();
    }
    return out;
}

namespace {

// Turns ParseTime's EConvertError into a reader failure whose message quotes the text.
double Time(const LineReader& in, const std::string& text) {
    try {
        return ParseTime(text);
    } catch (const EConvertError&) {
        in.Fail("\"" + text + "\" is not a time (h:mm or h:mm:ss)");
    }
}

} // namespace

RouteRecord ParseRouteLine(const LineReader& in) {
    const std::string& line = in.Line();
    RouteRecord r;
    r.line = in.LineNumber();
    // "A" followed by a digit and more text is a bus start. A digit outside 1..4, such as "A5 ..."
    // or "A0 ...", gives BadBusStart without reading any values.
    if (line.size() > 2 && line[0] == 'A' && std::isdigit(static_cast<unsigned char>(line[1]))) {
        r.digit = line[1] - '0';
        if (r.digit < 1 || r.digit > 4) {
            r.kind = RouteKey::BadBusStart;
            return r;
        }
        r.kind = RouteKey::BusStart;
        std::string rest = in.From(3);
        r.x = in.Real(in.Field(rest, 0));
        r.y = in.Real(in.Field(rest, 1));
        r.heading = in.Real(in.Field(rest, 2));
        return r;
    }
    std::string key = line.substr(0, 2);
    if (key == "RB") {
        r.kind = RouteKey::RB;
        size_t blank = line.find(' ');
        r.time = Time(in, blank == std::string::npos ? "" : line.substr(blank + 1));
    } else if (key == "RE") {
        r.kind = RouteKey::RE;
    } else if (key == "RS" || key == "RZ") {
        r.kind = key == "RS" ? RouteKey::RS : RouteKey::RZ;
        size_t blank = line.find(' ');
        std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        size_t c1 = rest.find(','), c2 = c1 == std::string::npos ? c1 : rest.find(',', c1 + 1);
        size_t c3 = c2 == std::string::npos ? c2 : rest.find(',', c2 + 1);
        if (c3 == std::string::npos) in.Fail("a route point needs a stop number, a time, off and on");
        r.n = in.Int(rest.substr(0, c1), "a stop number");
        r.time = Time(in, Trim(rest.substr(c1 + 1, c2 - c1 - 1)));
        r.offText = rest.substr(c2 + 1, c3 - c2 - 1);
        r.onText = rest.substr(c3 + 1);
    }
    return r;
}

// The first line is skipped without logging before the records are read.
std::vector<RouteRecord> ReadRouteRecords(LineReader& in) {
    in.NextQuiet();
    std::vector<RouteRecord> out;
    while (!in.Eof()) {
        in.Next();
        out.push_back(ParseRouteLine(in));
        in.Ok();
    }
    return out;
}

namespace {

bool Starts(const std::string& line, std::string_view cmd) {
    return line.compare(0, cmd.size(), cmd) == 0;
}

// The rest of the text with its first comma (if any) removed: how the last
// value of a command is read. joined: something followed that comma.
std::string LastValue(std::string_view rest, bool& joined) {
    // For example, "1.5, 2" becomes "1.5 2" and sets joined because something follows the comma,
    // while "1.5," becomes "1.5" and leaves joined as it was.
    std::string s(rest);
    size_t c = s.find(',');
    if (c == std::string::npos) return s;
    s.erase(c, 1);
    joined = joined || Trim(std::string_view(s).substr(c)).size() > 0;
    return s;
}

// Splits args into count - 1 comma-ended values and the last value.
std::vector<std::string> Args(const LineReader& in, std::string_view args, int count, bool& joined) {
    // "1,2,3" with count 3 gives "1" and "2", then the last value "3". Fewer commas than count - 1
    // fail.
    std::vector<std::string> out;
    size_t start = 0;
    for (int k = 0; k < count - 1; ++k) {
        size_t c = args.find(',', start);
        if (c == std::string_view::npos) in.Fail("the command needs " + std::to_string(count) + " values");
        out.emplace_back(args.substr(start, c - start));
        start = c + 1;
    }
    out.push_back(LastValue(args.substr(start), joined));
    return out;
}

float Real32(const LineReader& in, const std::string& text) {
    return float(in.Real(text));
}

} // namespace

ScriptCommand ParseScriptLine(const LineReader& in) {
    const std::string& line = in.Line();
    ScriptCommand c;
    auto after = [&](std::string_view cmd) { return std::string_view(line).substr(cmd.size()); };
    // A line that matches no command keeps the default op and no values.
    if (Starts(line, "CreateMeshBuilder,")) {
        c.op = ScriptOp::CreateMeshBuilder;
    } else if (Starts(line, "AddVertex,")) {
        c.op = ScriptOp::AddVertex;
        auto a = Args(in, after("AddVertex,"), 3, c.joinedValue);
        for (size_t k = 0; k < 3; ++k)
            c.f[k] = Real32(in, a[k]);
    } else if (Starts(line, "AddFace,") || Starts(line, "AddFace2,")) {
        c.op = Starts(line, "AddFace,") ? ScriptOp::AddFace : ScriptOp::AddFace2;
        auto a = Args(in, after(c.op == ScriptOp::AddFace ? "AddFace," : "AddFace2,"), 4, c.joinedValue);
        for (size_t k = 0; k < 4; ++k)
            c.i[k] = in.Int(a[k], "a vertex index");
    } else if (Starts(line, "LoadTexture,")) {
        c.op = ScriptOp::LoadTexture;
        // The texture text is everything after the command with every comma dropped.
        for (char ch : after("LoadTexture,"))
            if (ch != ',') c.text += ch;
    } else if (Starts(line, "SetTextureCoordinates,")) {
        c.op = ScriptOp::SetTextureCoordinates;
        auto a = Args(in, after("SetTextureCoordinates,"), 3, c.joinedValue);
        c.i[0] = in.Int(a[0], "a vertex index");
        c.f[1] = Real32(in, a[1]);
        c.f[2] = Real32(in, a[2]);
    } else if (Starts(line, "SetColor,")) {
        c.op = ScriptOp::SetColor;
        std::string_view args = after("SetColor,");
        size_t c1 = args.find(','), c2 = c1 == std::string_view::npos ? c1 : args.find(',', c1 + 1);
        if (c2 == std::string_view::npos) in.Fail("SetColor needs r, g and b");
        c.f[0] = Real32(in, std::string(args.substr(0, c1)));
        c.f[1] = Real32(in, std::string(args.substr(c1 + 1, c2 - c1 - 1)));
        // Anything after the blue value (an alpha value) is ignored.
        c.f[2] = Real32(in, CommaField(args.substr(c2 + 1), 0));
    }
    return c;
}

// Reads from the reader's current position: unlike the map and route readers, no header line is
// skipped.
std::vector<ScriptCommand> ReadScriptCommands(LineReader& in) {
    std::vector<ScriptCommand> out;
    while (!in.Eof()) {
        in.Next();
        out.push_back(ParseScriptLine(in));
        in.Ok();
    }
    return out;
}

} // namespace zw
