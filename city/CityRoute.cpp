// The route: bus starts, the start time and the stops served in order with
// their passenger counts drawn from the program's one random generator.
#include "city/tmiasto.h"
#include "platform/format/LineReader.h"
#include "util/Fields.h"
#include "util/Random.h"
#include "util/tzdlogger.h"

#include <cmath>
#include <cstdio>

namespace zw {

namespace {

// The largest int16_t. Drawn counts are cut to it, and written counts above it are rejected, so a
// count stored in the 16-bit route fields never wraps into the negative code values.
constexpr int kMaxCount = 32767;

// A drawn count kept inside 16 bits (a wrap would turn it into a code).
int16_t Bounded(long long v, const char* what, const LineReader& in) {
    if (v > kMaxCount) {
        in.LogPart(std::string(" ") + what + " bounded to 32767");
        return int16_t(kMaxCount);
    }
    return int16_t(v);
}

// Formats the stored start, so the log shows scene X and Z after the map-to-scene conversion
// rather than the numbers written in the file.
std::string BusStartText(int digit, const TBusStartRec& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "A %d %f %f %f", digit, s.X, s.Z, s.Heading);
    return buf;
}

} // namespace

void tmiasto::WczytajTrase(const std::string& fileName) {
    const std::string label = "Maps\\" + fileName;
    if (Log) Log->Write("open " + label);
    LineReader in = LineReader::FromFile(label, Log);
    in.SetLogLabel(label);
    if (Log) Log->WriteLine("...ok");
    // Consumes the first line without tracing it; the loop then handles every line after it, as
    // ReadRouteRecords does.
    in.NextQuiet();
    while (!in.Eof()) {
        in.Next();
        HandleRouteRecord(ParseRouteLine(in), in);
        in.Ok();
    }
    in.Log("file closed");
}

void tmiasto::HandleRouteRecord(const RouteRecord& r, LineReader& in) {
    switch (r.kind) {
    case RouteKey::None:
        break;
    case RouteKey::BusStart: {
        TBusStartRec& s = BusStart[size_t(r.digit)];
        // Map coordinates become scene coordinates: X = 15 - x (mirrored) and Z = y - 15. For
        // example, x = 20, y = 10 gives X = -5, Z = -5.
        s = TBusStartRec{15 - r.x, r.y - 15, r.heading};
        in.LogPart(BusStartText(r.digit, s));
        break;
    }
    case RouteKey::BadBusStart:
        in.LogPart(" no bus start A" + std::to_string(r.digit) + " (A1 to A4): line ignored");
        errors_.push_back(in.Where() + "bus start A" + std::to_string(r.digit) + " outside A1 to A4");
        break;
    case RouteKey::RB:
        // Stores the shift from the route's start time to the clock. A clock of 0.5 with RB at
        // 0.25 gives 0.25; without a clock service the clock counts as 0.
        TimeOffset = (TimeOfDayNow ? TimeOfDayNow() : 0.0) - r.time;
        RouteActive = true;
        // Route points are 1-based and RoutePos is the next free slot. A second RB starts writing
        // from slot 1 again.
        RoutePos = 1;
        break;
    case RouteKey::RE:
        // RoutePos is still 0 until an RB line, so an RE that comes first is refused instead of
        // setting RouteCount to -1.
        if (RoutePos < 1) {
            in.LogPart(" RE before RB: line ignored");
            errors_.push_back(in.Where() + "RE before RB");
            break;
        }
        RouteActive = false;
        // RoutePos is one past the last point stored: three points leave RoutePos = 4, so
        // RouteCount = 3.
        RouteCount = RoutePos - 1;
        break;
    case RouteKey::RS:
    case RouteKey::RZ: {
        // RS and RZ lines outside an RB..RE block are skipped without a message.
        if (!RouteActive) break;
        const bool request = r.kind == RouteKey::RZ;
        if (request) in.LogPart("jestRZ");
        TRoutePointRec p;
        if (!RoutePointFrom(r, in, p)) break;
        // Makes slot RoutePos exist and drops any slots beyond it left by an earlier RB block.
        Route.resize(size_t(RoutePos) + 1);
        // A request stop whose drawn counts are both zero is removed again and its line
        // remembered. A code off-count is never zero, so that stop stays.
        if (request && p.GetOff == 0 && p.GetOn == 0) {
            Route.resize(size_t(RoutePos));
            in.LogPart("nie ma RZ");
            droppedRequests_.push_back(r.line);
            break;
        }
        Route[size_t(RoutePos)] = p;
        ++RoutePos;
        if (request) in.LogPart("jestRZ");
        break;
    }
    }
}

bool tmiasto::RoutePointFrom(const RouteRecord& r, LineReader& in, TRoutePointRec& p) {
    auto reject = [&](const std::string& why) {
        in.LogPart(" " + why + ": line ignored");
        errors_.push_back(in.Where() + why);
        return false;
    };
    if (!Stop(r.n)) return reject("stop " + std::to_string(r.n) + " was never declared");
    const std::string offText = Trim(r.offText);
    // A leading '-' marks the off count as a code (see GetOff); it is stored as written and no
    // draw is made for it.
    const bool offCode = !offText.empty() && offText[0] == '-';
    const int off = in.Int(offText, "a passenger count");
    const int on = in.Int(r.onText, "a passenger count");
    // Negative off counts down to -32768 pass as codes. On counts must lie in 0..32767.
    if (off < -kMaxCount - 1 || off > kMaxCount) return reject("off count outside 16 bits");
    if (on < 0) return reject("negative on count");
    if (on > kMaxCount) return reject("on count above 32767");

    p.StopNo = int16_t(r.n);
    p.IsRequest = r.kind == RouteKey::RZ;
    p.Name = Stops[size_t(r.n)].Name;
    p.Scheduled = r.time;
    // One draw per statement, in this order, so a seed gives one route.
    if (!p.IsRequest) {
        if (offCode) {
            p.GetOff = int16_t(off);
        } else {
            // Plain stop: half the written count plus one draw, rounded half to even. For example,
            // off = 10 with a draw of 3 gives 8.
            const int offDraw = Random(off);
            p.GetOff = Bounded(RoundHalfEven(off / 2.0 + offDraw), "GetOff", in);
        }
        const int onDraw = Random(on);
        p.GetOn = Bounded(RoundHalfEven(on / 2.0 + onDraw), "GetOn", in);
    } else {
        if (offCode) {
            p.GetOff = int16_t(off);
        } else {
            // Request stop: two draws, one added and one subtracted, and then the absolute value.
            // For example, off = 4 with draws 5 and 1 gives |2 + 5 - 1| = 6; draws 0 and 5 give |2
            // - 5| = 3.
            const int offUp = Random(off + 2);
            const int offDown = Random(off + 2);
            p.GetOff = Bounded(RoundHalfEven(std::fabs(off / 2.0 + offUp - offDown)), "GetOff", in);
        }
        const int onUp = Random(on + 2);
        const int onDown = Random(on + 2);
        p.GetOn = Bounded(RoundHalfEven(std::fabs(on / 2.0 + onUp - onDown)), "GetOn", in);
    }
    // Keeps the counts as read, because GetOff and GetOn change while the stop is served.
    p.loadedGetOff = p.GetOff;
    p.loadedGetOn = p.GetOn;
    return true;
}

const TStopRec* tmiasto::Stop(int n) const {
    // Refuses any index outside 0..StopMax or outside the vector, and any index no ST line
    // declared.
    if (n < 0 || n > StopMax || size_t(n) >= Stops.size() || !Stops[size_t(n)].Declared) return nullptr;
    return &Stops[size_t(n)];
}

const TRoutePointRec* tmiasto::RoutePoint(int i) const {
    // Slot 0 is never a route point; indices past RouteCount, such as RoutePos right after RE,
    // give null.
    if (i < 1 || i > RouteCount || size_t(i) >= Route.size()) return nullptr;
    return &Route[size_t(i)];
}

TRoutePointRec* tmiasto::RoutePoint(int i) {
    // Shares the checks of the const overload.
    return const_cast<TRoutePointRec*>(static_cast<const tmiasto*>(this)->RoutePoint(i));
}

const TStopRec* tmiasto::CurrentStop() const {
    const TRoutePointRec* p = CurrentRoutePoint();
    return p ? Stop(p->StopNo) : nullptr;
}

} // namespace zw
