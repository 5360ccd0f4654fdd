/*
 * Splits a line of the vehicle list into folder, start segment and texture set, checking the
 * segment against the lane network. It also finds the model file named in a car's description.
 * Both report errors through the reader, so each message names the file and the line.
 */
#include "traffic/VehicleList.h"

#include "platform/format/LineReader.h"
#include "traffic/ttory.h"
#include "util/Errors.h"

namespace zw {

// The second comma is searched for only when a first exists, so one missing comma leads to the
// same failure. The texture set takes the rest of the line, further commas included:
// "cars\a\,7,red" gives folder "cars\a\", segment 7, set "red".
VehicleLineRec ParseVehicleLine(const LineReader& in, const ttory& lanes) {
    const std::string& line = in.Line();
    size_t c1 = line.find(',');
    size_t c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
    if (c2 == std::string::npos) in.Fail("expected folder, segment, texture set");
    VehicleLineRec r;
    r.Folder = line.substr(0, c1);
    r.Segment = in.Int(std::string_view(line).substr(c1 + 1, c2 - c1 - 1), "a segment number");
    r.TextureSet = line.substr(c2 + 1);
    if (!lanes.ValidSegment(r.Segment))
        throw ERangeError(in.Where() + "segment " + std::to_string(r.Segment) +
                          " does not exist (the lanes have " + std::to_string(lanes.SegmentCount) +
                          " segments)");
    return r;
}

std::string ModelFileName(LineReader& desc) {
    std::string model;
    int modelLine = 0;
    while (!desc.Eof()) {
        const std::string& line = desc.NextQuiet();
        // Every line is read to the end and each MO line overwrites model, so the last MO line
        // wins. The quote search starts at index 3, after the first three characters.
        if (line.rfind("MO", 0) != 0) continue;
        size_t q1 = line.find('"', 3);
        size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        if (q2 == std::string::npos) desc.Fail("expected the model file name in double quotes");
        model = line.substr(q1 + 1, q2 - q1 - 1);
        modelLine = desc.LineNumber();
    }
    // An empty name means there was no MO line (modelLine still 0) or that the last MO line had
    // nothing between its quotes. An earlier MO line with a good name does not save it.
    if (model.empty())
        throw EConvertError(desc.Name() +
                            (modelLine ? ", line " + std::to_string(modelLine) + ": an empty model name"
                                       : ": no MO line names a model"));
    return model;
}

} // namespace zw
