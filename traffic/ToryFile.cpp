// The lane file: counts and records of whitespace-separated numbers. A record
// starts on a new line and may run on over the next lines (blank lines are
// skipped); after its last number the rest of the line is ignored.
#include "platform/format/LineReader.h"
#include "traffic/ttory.h"
#include "util/Errors.h"
#include "util/NumText.h"
#include "util/Paths.h"

#include <cmath>

namespace zw {

namespace {

// Coordinates beyond this are no street: they would overflow the curve sums.
constexpr double kMaxCoordinate = 1e6;

// Reads a record's numbers word by word. Begin takes the record's first line, Int, Real and Count
// pull words from it and from the lines that follow, and End passes the current line to the
// reader's Ok. Whatever follows the last number on that line is never read.
class NumberRecords {
  public:
    explicit NumberRecords(LineReader& in) : in_(in) {}

    void Begin(const char* what) {
        what_ = what;
        line_ = &in_.NextRequired(what);
        pos_ = 0;
    }
    void End() { in_.Ok(); }

    int Int(const char* what) { return in_.Int(Word(), what); }
    double Real(const char* what) { return in_.Real(Word(), what); }
    // Reads the integer, then checks its range. For example, a segment count of 600 against 1 to
    // 512 fails as "segment count 600 must be 1 to 512".
    int Count(const char* what, int lo, int hi) {
        int n = Int("an integer");
        if (n < lo || n > hi)
            Fail(what, std::to_string(n), "must be " + std::to_string(lo) + " to " + std::to_string(hi));
        return n;
    }
    int LineNumber() const { return in_.LineNumber(); }
    [[noreturn]] void Fail(const std::string& what, const std::string& value, const std::string& rule) const {
        throw ERangeError(in_.Where() + what + " " + value + " " + rule);
    }

  private:
    // When the line runs out, it is passed to Ok and the next required line is taken with the
    // record's description. A record therefore runs on over several lines, and a blank line,
    // having no word, is stepped over.
    std::string_view Word() {
        for (;;) {
            while (pos_ < line_->size() && IsBlank((*line_)[pos_]))
                ++pos_;
            if (pos_ < line_->size()) break;
            in_.Ok();
            line_ = &in_.NextRequired(what_);
            pos_ = 0;
        }
        size_t start = pos_;
        while (pos_ < line_->size() && !IsBlank((*line_)[pos_]))
            ++pos_;
        return std::string_view(*line_).substr(start, pos_ - start);
    }
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

    LineReader& in_;
    const std::string* line_ = nullptr;
    size_t pos_ = 0;
    const char* what_ = "";
};

} // namespace

void ttory::Clear() {
    SegmentCount = NodeCount = 0;
    Segments.clear();
    Nodes.clear();
    ExtraCount = 0;
    Extra = {};
}

// Clears first, so a file that cannot be read leaves the network empty even before Read is
// reached.
void ttory::WczytajTory(const std::string& path, tzdlogger* log, const std::string& label) {
    Clear();
    LineReader in(ReadFileText(path), label.empty() ? path : label, log);
    Read(in);
}

// Segments and nodes are built in locals and moved in only after every check passes. Extra is
// written into the member directly, so the catch clears it along with everything else and a
// half-read file never survives.
void ttory::Read(LineReader& in) {
    Clear();
    try {
        NumberRecords rec(in);
        rec.Begin("the segment count");
        int n = rec.Count("segment count", 1, kMaxLaneSegments);
        rec.End();
        // Sized n + 1 because the file numbers from 1 and index 0 stays unused.
        std::vector<TorySegment> segs(size_t(n) + 1);
        std::vector<int> segLine(size_t(n) + 1);
        for (int s = 1; s <= n; ++s) {
            rec.Begin("a segment: from-node, to-node, speed limit");
            TorySegment& g = segs[size_t(s)];
            g.From = rec.Int("a from-node number");
            g.To = rec.Int("a to-node number");
            double kmh = rec.Real("a speed limit in km/h");
            if (kmh < 0) rec.Fail("speed limit", FloatText(kmh), "must not be negative");
            // Stored in metres per second: 50 km/h gives about 13.89 m/s.
            g.SpeedLimit = kmh / 3.6;
            // Taken after the last number, so this is the line where the record ends. The node
            // checks below quote it.
            segLine[size_t(s)] = rec.LineNumber();
            rec.End();
        }
        rec.Begin("the node count");
        int m = rec.Count("node count", 1, kMaxLaneNodes);
        rec.End();
        std::vector<ToryNode> nodes(size_t(m) + 1);
        for (int k = 1; k <= m; ++k) {
            rec.Begin("a node: p, q, tp, tq");
            ToryNode& node = nodes[size_t(k)];
            for (double* v : {&node.p, &node.q, &node.tp, &node.tq}) {
                *v = rec.Real("a coordinate");
                if (std::fabs(*v) > kMaxCoordinate)
                    rec.Fail("coordinate", FloatText(*v), "is beyond 1000 km");
            }
            rec.End();
        }
        rec.Begin("the count of the last section");
        int extra = rec.Count("count of the last section", 0, kMaxLaneExtra);
        rec.End();
        for (int k = 1; k <= extra; ++k) {
            rec.Begin("an entry of the last section: an integer and a number");
            Extra[size_t(k)].Key = rec.Int("an integer");
            Extra[size_t(k)].Value = rec.Real("a number");
            rec.End();
        }

        // Node numbers are known to be in range only now that the nodes are counted.
        auto where = [&](int s) { return in.Name() + ", line " + std::to_string(segLine[size_t(s)]) + ": "; };
        // Node numbers are checked only after the node count is read. A segment that names node 0
        // or a node above m is rejected, with its own line quoted.
        for (int s = 1; s <= n; ++s)
            for (int32_t node : {segs[size_t(s)].From, segs[size_t(s)].To})
                if (node < 1 || node > m)
                    throw ERangeError(where(s) + "node " + std::to_string(node) +
                                      " does not exist (the file has " + std::to_string(m) + " nodes)");
        // For each node, the segments are scanned in file order, so Out and In list them in file
        // order. A fourth link at the same node throws at the segment that would add it.
        for (int k = 1; k <= m; ++k) {
            ToryNode& node = nodes[size_t(k)];
            for (int s = 1; s <= n; ++s) {
                if (segs[size_t(s)].From == k) {
                    if (node.OutCount == kMaxNodeLinks)
                        throw ERangeError(where(s) + "node " + std::to_string(k) +
                                          " would have more than 3 segments starting there");
                    // The count is incremented first, so the entries fill 1 to 3 and index 0 stays
                    // unused.
                    node.Out[++node.OutCount] = s;
                }
                if (segs[size_t(s)].To == k) {
                    if (node.InCount == kMaxNodeLinks)
                        throw ERangeError(where(s) + "node " + std::to_string(k) +
                                          " would have more than 3 segments ending there");
                    node.In[++node.InCount] = s;
                }
            }
        }
        // Committed only here, after every check has passed.
        SegmentCount = n;
        NodeCount = m;
        Segments = std::move(segs);
        Nodes = std::move(nodes);
        ExtraCount = uint8_t(extra);
        // Needs Segments and Nodes in place, since each length is taken from the curve between the
        // segment's two nodes.
        ComputeLengths();
    } catch (...) {
        Clear();
        throw;
    }
}

} // namespace zw
