#pragma once
// The lane network: a directed graph of lane segments shaped as cubic Bézier
// curves between nodes, with a speed limit per segment and a round-robin
// choice of the next segment at every node. It holds no scene: the traffic
// vehicles and anything that plans over the streets read it as it is.
//
// Numbering is the file's: segments 1..SegmentCount, nodes 1..NodeCount, and
// the Out/In tables of a node 1..3 (index 0 of every table is unused).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

class LineReader;
class tzdlogger;

inline constexpr int kMaxLaneSegments = 512;
inline constexpr int kMaxLaneNodes = 512;
inline constexpr int kMaxNodeLinks = 3;
inline constexpr int kMaxLaneExtra = 8;
// What NastepnyWyjazd and NastepnyWjazd give at a node without such links.
inline constexpr int32_t kNoSegment = 0;

// A point on the ground in lane coordinates (metres).
struct LanePoint {
    double p = 0, q = 0;
};

// A place on the network: a segment and the curve parameter, normally 0 <= Param < 1.
struct LanePos {
    int32_t Seg = 0;
    double Param = 0;
};

struct TorySegment {
    int32_t From = 0, To = 0;
    double Length = 1.0;   // metres along 100 chords
    uint8_t Flag = 1;      // read and kept; nothing uses it
    double SpeedLimit = 0; // metres per second
};

struct ToryNode {
    double p = 0, q = 0;                          // the point
    double tp = 0, tq = 0;                        // the tangent: leaves forward, enters backward
    std::array<int32_t, kMaxNodeLinks + 1> Out{}; // [1..OutCount] segments starting here, file order
    uint8_t OutCount = 0;
    std::array<int32_t, kMaxNodeLinks + 1> In{}; // [1..InCount] segments ending here, file order
    uint8_t InCount = 0;
    uint8_t OutPos = 1, InPos = 1; // round-robin pointers into Out and In
};

struct ToryExtra {
    int32_t Key = 0;
    double Value = 0;
};

class ttory {
  public:
    int32_t SegmentCount = 0;
    int32_t NodeCount = 0;
    std::vector<TorySegment> Segments; // [1..SegmentCount]
    std::vector<ToryNode> Nodes;       // [1..NodeCount]
    uint8_t ExtraCount = 0;
    std::array<ToryExtra, kMaxLaneExtra + 1> Extra{}; // [1..ExtraCount]

    // Reads a lane file (path resolved); each line is traced in the object log
    // and errors name the file as label (the path when none). On any error (EInOutError, EConvertError,
    // ERangeError naming the file, line and value) the network is left empty.
    void WczytajTory(const std::string& path, tzdlogger* log = nullptr, const std::string& label = "");
    // The same from a line reader (tests, fuzzing, tools).
    void Read(LineReader& in);
    bool Empty() const { return SegmentCount == 0; }
    bool ValidSegment(int32_t s) const { return s >= 1 && s <= SegmentCount; }

    // The point of segment s's curve at parameter t.
    LanePoint Punkt(int32_t s, double t) const;
    LanePoint Punkt(const LanePos& pos) const { return Punkt(pos.Seg, pos.Param); }
    // Adds dt to the parameter and carries over one segment boundary, onto
    // the segment the end node's OutPos (or the start node's InPos) designates.
    // At a node without such a segment the position stops at the segment's end.
    LanePos Przesun(const LanePos& pos, double dt) const;
    // The position whose point lies at straight-line distance D ahead of
    // (behind) pos. A search that steps back over a boundary it crossed
    // returns to the segment it came from. D <= 0 moves nothing.
    LanePos SzukajPrzod(const LanePos& pos, double D) const;
    LanePos SzukajTyl(const LanePos& pos, double D) const;
    // Advances the node's OutPos (InPos) round-robin and returns the segment
    // it designates; kNoSegment for a node without exits (entries) or out of range.
    int32_t NastepnyWyjazd(int32_t node);
    int32_t NastepnyWjazd(int32_t node);

    // The segment the node's OutPos designates now (kNoSegment when none).
    int32_t CurrentExit(int32_t node) const;
    int32_t CurrentEntry(int32_t node) const;

  private:
    LanePoint Point(int32_t s, double t) const; // s known to exist
    void Clear();
    void Link();
    void ComputeLengths();
    LanePos Search(const LanePos& pos, double D, bool forward) const;
};

} // namespace zw
