#pragma once
// The texture set's description (desc.ts1) as records, one per line, apart
// from the code that builds the boards and extra meshes from them.
#include <array>
#include <string>
#include <vector>

namespace zw {

class LineReader;

enum class Ts1Key {
    None,     // only logged
    Board,    // "WP", "WJ", "WD", "WT": n holder 1..4, v0..v7 x y z w h turn pitch roll
    Extra,    // "EX": part, v0..v3 x y z roll, text file (fields x and y kept as written)
    Interior, // "IN": as "EX", steps in v4
    Engine,   // "EN": text
    Gearbox,  // "GB": text
};

struct Ts1Line {
    Ts1Key key = Ts1Key::None;
    int n = 0;    // board holder
    int part = 0; // 1 body, 2 trailer body
    std::array<double, 8> v{};
    std::string xText, yText; // "EX"/"IN" x and y as written (the log shows them)
    std::string text;         // file name
    std::string refused;      // why a line with a key has no effect
};

// The key and values of the line last read by r; a non-number raises
// EConvertError naming file and line, a part other than 1 or 2 or a missing
// quote gives a record with `refused`.
Ts1Line ParseTs1Line(const LineReader& r);

// Every line of a texture set (each logged, "...ok" after it).
std::vector<Ts1Line> ReadTs1(LineReader& r);

} // namespace zw
