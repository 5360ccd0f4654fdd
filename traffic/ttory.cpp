// The lane network's geometry, its searches and its round-robin pointers.
#include "traffic/ttory.h"

#include "util/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zw {

namespace {

// The segments a search has walked through, so that a step back over a
// boundary returns to the segment it came from rather than to whatever the
// node's InPos designates (another vehicle may have set it). Fixed size: a
// search allocates nothing; beyond it the far end is forgotten.
class SearchPath {
  public:
    explicit SearchPath(int32_t start) { segs_[0] = start; }
    int32_t Ahead() const { return cur_ + 1 < n_ ? segs_[cur_ + 1] : kNoSegment; }
    int32_t Behind() const { return cur_ > 0 ? segs_[cur_ - 1] : kNoSegment; }
    void GoAhead(int32_t s) {
        if (cur_ + 1 < n_) {
            ++cur_;
            return;
        }
        if (n_ == kMax) {
            std::memmove(segs_, segs_ + 1, sizeof(int32_t) * (kMax - 1));
            --n_, --cur_;
        }
        segs_[n_++] = s;
        ++cur_;
    }
    void GoBehind(int32_t s) {
        if (cur_ > 0) {
            --cur_;
            return;
        }
        if (n_ == kMax) --n_;
        std::memmove(segs_ + 1, segs_, sizeof(int32_t) * size_t(n_));
        segs_[0] = s;
        ++n_;
    }

  private:
    static constexpr int kMax = 64;
    int32_t segs_[kMax] = {};
    int n_ = 1, cur_ = 0;
};

// Moves pos by dt along the walked path (or, into new ground, along the node
// pointers). False when a node without the needed link stops it; pos then
// stands at that end of its segment.
bool Step(const ttory& net, SearchPath& path, LanePos& pos, double dt) {
    double t = pos.Param + dt;
    if (t >= 1) {
        int32_t next = path.Ahead();
        if (next == kNoSegment) next = net.CurrentExit(net.Segments[size_t(pos.Seg)].To);
        if (next == kNoSegment) {
            pos.Param = 1;
            return false;
        }
        path.GoAhead(next);
        pos = {next, t - 1};
    } else if (t < 0) {
        int32_t prev = path.Behind();
        if (prev == kNoSegment) prev = net.CurrentEntry(net.Segments[size_t(pos.Seg)].From);
        if (prev == kNoSegment) {
            pos.Param = 0;
            return false;
        }
        path.GoBehind(prev);
        pos = {prev, t + 1};
    } else {
        pos.Param = t;
    }
    return true;
}

// Coordinates are bounded by the reader, so the plain root cannot overflow
// (and is several times faster than hypot, in the searches' inner loop).
// A segment's control points, kept while a search stays on it.
struct Curve {
    double p[4], q[4];
    LanePoint At(double t) const {
        double u = 1 - t;
        double w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
        return {w0 * p[0] + w1 * p[1] + w2 * p[2] + w3 * p[3], w0 * q[0] + w1 * q[1] + w2 * q[2] + w3 * q[3]};
    }
};

Curve CurveOf(const ttory& net, int32_t s) {
    const TorySegment& seg = net.Segments[size_t(s)];
    const ToryNode& a = net.Nodes[size_t(seg.From)];
    const ToryNode& b = net.Nodes[size_t(seg.To)];
    return {{a.p, a.p + a.tp, b.p - b.tp, b.p}, {a.q, a.q + a.tq, b.q - b.tq, b.q}};
}

double Distance(const LanePoint& a, const LanePoint& b) {
    double dp = a.p - b.p, dq = a.q - b.q;
    return std::sqrt(dp * dp + dq * dq);
}

} // namespace

LanePoint ttory::Punkt(int32_t s, double t) const {
    if (!ValidSegment(s)) throw ERangeError("lane segment " + std::to_string(s) + " does not exist");
    return Point(s, t);
}

LanePoint ttory::Point(int32_t s, double t) const {
    return CurveOf(*this, s).At(t);
}

LanePos ttory::Przesun(const LanePos& pos, double dt) const {
    if (!ValidSegment(pos.Seg)) return pos;
    const TorySegment& seg = Segments[size_t(pos.Seg)];
    double t = pos.Param + dt;
    if (t >= 1) {
        int32_t next = CurrentExit(seg.To);
        return next == kNoSegment ? LanePos{pos.Seg, 1.0} : LanePos{next, t - 1};
    }
    if (t < 0) {
        int32_t prev = CurrentEntry(seg.From);
        return prev == kNoSegment ? LanePos{pos.Seg, 0.0} : LanePos{prev, t + 1};
    }
    return {pos.Seg, t};
}

LanePos ttory::Search(const LanePos& pos, double D, bool forward) const {
    // Also refuses NaN: a distance of 0 or less moves nothing.
    if (!ValidSegment(pos.Seg) || !(D >= 0.001)) return pos;
    LanePoint p0 = Punkt(pos);
    SearchPath path(pos.Seg);
    LanePos trial{pos.Seg, std::clamp(pos.Param, 0.0, 1.0)};
    double step = forward ? (1 - trial.Param) / 2 : -trial.Param / 2;
    if (step == 0) {
        // At the very end (start) of a segment: search from the next (previous) one.
        const TorySegment& seg = Segments[size_t(trial.Seg)];
        int32_t s = forward ? CurrentExit(seg.To) : CurrentEntry(seg.From);
        if (s == kNoSegment) return pos;
        if (forward)
            path.GoAhead(s);
        else
            path.GoBehind(s);
        trial = {s, forward ? 0.0 : 1.0};
        step = forward ? 0.5 : -0.5;
    }
    double dPrev = 0;
    int32_t curveSeg = trial.Seg;
    Curve curve = CurveOf(*this, curveSeg);
    for (int round = 1;; ++round) {
        bool moved = Step(*this, path, trial, step);
        if (trial.Seg != curveSeg) curve = CurveOf(*this, curveSeg = trial.Seg);
        double d = Distance(p0, curve.At(trial.Param));
        // The network ends before the distance is reached: stop at its end.
        if (!moved && (step > 0) == forward && d < D) return trial;
        if ((d < D && D < dPrev) || (d > D && D > dPrev)) step = -step / 2;
        dPrev = d;
        if (round >= 1001 || (d - D) * (d - D) < 0.0001) break;
    }
    return trial;
}

LanePos ttory::SzukajPrzod(const LanePos& pos, double D) const {
    return Search(pos, D, true);
}

LanePos ttory::SzukajTyl(const LanePos& pos, double D) const {
    return Search(pos, D, false);
}

int32_t ttory::CurrentExit(int32_t node) const {
    if (node < 1 || node > NodeCount) return kNoSegment;
    const ToryNode& n = Nodes[size_t(node)];
    return n.OutCount == 0 ? kNoSegment : n.Out[n.OutPos];
}

int32_t ttory::CurrentEntry(int32_t node) const {
    if (node < 1 || node > NodeCount) return kNoSegment;
    const ToryNode& n = Nodes[size_t(node)];
    return n.InCount == 0 ? kNoSegment : n.In[n.InPos];
}

int32_t ttory::NastepnyWyjazd(int32_t node) {
    if (node < 1 || node > NodeCount) return kNoSegment;
    ToryNode& n = Nodes[size_t(node)];
    if (n.OutCount == 0) return kNoSegment;
    n.OutPos = n.OutPos < n.OutCount ? uint8_t(n.OutPos + 1) : uint8_t(1);
    return n.Out[n.OutPos];
}

int32_t ttory::NastepnyWjazd(int32_t node) {
    if (node < 1 || node > NodeCount) return kNoSegment;
    ToryNode& n = Nodes[size_t(node)];
    if (n.InCount == 0) return kNoSegment;
    n.InPos = n.InPos < n.InCount ? uint8_t(n.InPos + 1) : uint8_t(1);
    return n.In[n.InPos];
}

void ttory::ComputeLengths() {
    for (int32_t s = 1; s <= SegmentCount; ++s) {
        double length = 0;
        LanePoint prev = Point(s, 0);
        for (int k = 1; k <= 100; ++k) {
            LanePoint p = Point(s, k / 100.0);
            length += Distance(prev, p);
            prev = p;
        }
        Segments[size_t(s)].Length = length;
    }
}

} // namespace zw
