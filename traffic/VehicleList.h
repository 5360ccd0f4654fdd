#pragma once
// The vehicle list (one car a line: folder, start segment, texture set) and
// the one key of a car's description the traffic uses (its model file).
#include <cstdint>
#include <string>

namespace zw {

class LineReader;
class ttory;

struct VehicleLineRec {
    std::string Folder;     // used as given: ends with a backslash
    int32_t Segment = 0;    // the lane segment the car starts on
    std::string TextureSet; // the rest of the line
};

// The line last read by in, split at its first two commas. EConvertError
// naming file and line when it has fewer commas or no segment number;
// ERangeError when the network has no such segment.
VehicleLineRec ParseVehicleLine(const LineReader& in, const ttory& lanes);

// The model file of a bus or car description: the text between the first two
// double quotes after the first three characters of the last line that begins
// "MO". EConvertError when no such line names one.
std::string ModelFileName(LineReader& desc);

} // namespace zw
