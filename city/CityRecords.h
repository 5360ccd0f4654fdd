#pragma once
// The city's text files as records: map lines (.ms1), route lines (.rs1 or
// the map itself) and mesh-script commands. Each parser reads the line last
// read by a LineReader, so errors name the file and the line; the city builds
// the scene from the records, and tools and fuzz targets use them alone.
#include <array>
#include <string>
#include <vector>

namespace zw {

class LineReader;

// Map keys in the order the map reader tests them.
enum class MapKey { None, R1, J1, L1, M1, M3, ML, PP, U1, ST, PS, SP, P2, P3, SE, B2, B3, M2 };

struct MapRecord {
    MapKey kind = MapKey::None;
    std::string key; // the line's first two characters
    int line = 0;
    std::array<double, 7> v{}; // values 1..7 (v[0] is value 1); integers of ST, PS, SP, SE in n, period
    int n = 0;                 // ST, PS, SP: the stop index; SE: the start counter
    int period = 0;            // SE
    std::string text;          // the quoted path, or the stop name of ST and PS
};

// The record of the line last read (kind None for a line no key matches).
MapRecord ParseMapLine(const LineReader& in);
// The two header lines (an integer; two integers), read without tracing.
void ReadMapHeader(LineReader& in);
// Header and every line of a map file.
std::vector<MapRecord> ReadMapRecords(LineReader& in);

enum class RouteKey { None, BusStart, BadBusStart, RB, RE, RS, RZ };

struct RouteRecord {
    RouteKey kind = RouteKey::None;
    int line = 0;
    int digit = 0;                    // A1..A4 (BadBusStart: the digit or character given)
    double x = 0, y = 0, heading = 0; // bus start, map coordinates
    double time = 0;                  // RB, RS, RZ: day fraction
    int n = 0;                        // RS, RZ: stop number
    std::string offText, onText;      // RS, RZ: the counts as written
};

// The record of the line last read; a line of the route's description or
// board texts, or a map line, is kind None.
RouteRecord ParseRouteLine(const LineReader& in);
// Every line after the first (which is skipped).
std::vector<RouteRecord> ReadRouteRecords(LineReader& in);

enum class ScriptOp {
    None,
    CreateMeshBuilder,
    AddVertex,
    AddFace,
    AddFace2,
    LoadTexture,
    SetTextureCoordinates,
    SetColor
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::None;
    std::array<float, 3>
        f{};                // AddVertex x, y, z; SetTextureCoordinates -, u, v; SetColor r, g, b (as written)
    std::array<int, 4> i{}; // AddFace a, b, c, d; SetTextureCoordinates vertex index in i[0]
    std::string text;       // LoadTexture: the texture name
    bool joinedValue = false; // a value after the last one was joined onto it ("3,4" read as 34)
};

ScriptCommand ParseScriptLine(const LineReader& in);
std::vector<ScriptCommand> ReadScriptCommands(LineReader& in);

} // namespace zw
