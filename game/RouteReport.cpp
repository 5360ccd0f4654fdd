/*
 * Builds the per-point report of a drive from the city's route points and the passenger counts,
 * totals it, and renders it as CSV or JSON. RouteReportText runs the chain: RouteReportRows reads
 * each point once, RouteReportTotalsOf sums only the served rows, and the file name's extension
 * picks the format. Times stay day fractions until they are rendered, while delay and dwell become
 * whole seconds.
 */
#include "game/RouteReport.h"

#include "city/tmiasto.h"
#include "util/Cp1250.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

constexpr double kSecondsPerDay = 86400;

// Bounds-checked read: a negative or too large index, or an empty vector when the counts are
// unknown, gives 0.
int At(const std::vector<int>& v, int i) {
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : 0;
}

// Whole seconds: the game clock's times are day fractions.
std::string Seconds(double s) {
    return IntText(std::llround(s));
}

// Quotes a field only when it holds a comma, quote or line break, and doubles each quote inside
// it: a"b becomes "a""b".
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

std::vector<RouteReportRow> RouteReportRows(const tmiasto& city, const RouteReportInput& in) {
    std::vector<RouteReportRow> rows;
    int onBoard = 0;
    // Route points are numbered from 1 to RouteCount. A point the city cannot supply is skipped,
    // so point keeps the route number rather than the row's index.
    for (int i = 1; i <= city.RouteCount; ++i) {
        const TRoutePointRec* p = city.RoutePoint(i);
        if (!p) continue;
        RouteReportRow r;
        r.point = i, r.stopNo = p->StopNo, r.request = p->IsRequest;
        const TStopRec* s = city.Stop(p->StopNo);
        r.stopName = Cp1250ToUtf8(s ? s->Name : p->Name);
        r.scheduled = p->Scheduled, r.arrival = p->Arrival, r.departure = p->Departure;
        r.served = p->Arrival != 0;
        if (r.served) {
            // Whole seconds, as the clock shows them.
            r.delaySeconds = std::round((p->Arrival - p->Scheduled) * kSecondsPerDay);
            // Dwell is clamped at 0, so a departure before the arrival reads 0 s. For example,
            // arrival 0.5 and departure 0.5005 give 0.0005 × 86400 = 43.2, which rounds to 43 s.
            r.dwellSeconds = std::max(0.0, std::round((p->Departure - p->Arrival) * kSecondsPerDay));
        }
        r.alighted = At(in.alighted, i), r.boarded = At(in.boarded, i);
        // Those left waiting are the point's remaining GetOn, counted only for served points and
        // never below 0.
        r.leftWaiting = r.served ? std::max<int>(0, p->GetOn) : 0;
        // The running load adds boarded minus alighted row by row. Only the reported value is
        // floored at 0; the running sum itself may go negative.
        onBoard += r.boarded - r.alighted;
        r.onBoardAfter = std::max(0, onBoard);
        rows.push_back(r);
    }
    return rows;
}

RouteReportTotals RouteReportTotalsOf(const std::vector<RouteReportRow>& rows, const RouteReportInput& in) {
    RouteReportTotals t;
    double sum = 0;
    for (const RouteReportRow& r : rows) {
        if (!r.served) continue;
        sum += r.delaySeconds;
        // The first served row seeds the worst delay, so when every point was reached early the
        // worst delay is still a negative number.
        t.worstDelaySeconds =
            t.pointsServed == 0 ? r.delaySeconds : std::max(t.worstDelaySeconds, r.delaySeconds);
        ++t.pointsServed;
    }
    if (t.pointsServed) t.meanDelaySeconds = sum / t.pointsServed;
    t.fuelUsed = std::max(0.0, in.fuelAtStart - in.fuelLeft);
    t.distanceMetres = in.distanceKm * 1000;
    return t;
}

std::string RouteReportCsv(const std::vector<RouteReportRow>& rows, const RouteReportTotals& t) {
    std::string out = "point,stop,name,request,scheduled,arrival,departure,delay_s,dwell_s,alighted,boarded,"
                      "left_waiting,on_board_after\n";
    for (const RouteReportRow& r : rows) {
        out += IntText(r.point) + "," + IntText(r.stopNo) + "," + CsvField(r.stopName) + "," +
               (r.request ? "1" : "0") + "," + TimeText(r.scheduled) + "," +
               (r.served ? TimeText(r.arrival) : "") + "," + (r.served ? TimeText(r.departure) : "") + "," +
               (r.served ? Seconds(r.delaySeconds) : "") + "," + (r.served ? Seconds(r.dwellSeconds) : "") +
               "," + IntText(r.alighted) + "," + IntText(r.boarded) + "," + IntText(r.leftWaiting) + "," +
               IntText(r.onBoardAfter) + "\n";
    }
    // The totals line uses name=value pairs instead of the header's columns, and leaves the delays
    // empty when nothing was served.
    out += "total,points_served=" + IntText(t.pointsServed) +
           ",mean_delay_s=" + (t.pointsServed ? Seconds(t.meanDelaySeconds) : "") +
           ",worst_delay_s=" + (t.pointsServed ? Seconds(t.worstDelaySeconds) : "") +
           ",fuel_used_l=" + FixedText(t.fuelUsed, 2) + ",distance_m=" + FixedText(t.distanceMetres, 0) +
           "\n";
    return out;
}

std::string RouteReportJson(const std::vector<RouteReportRow>& rows, const RouteReportTotals& t) {
    JsonWriter w;
    w.BeginObject();
    w.Key("points");
    w.BeginArray();
    for (const RouteReportRow& r : rows) {
        w.BeginObject();
        w.Field("point", r.point);
        w.Field("stop", r.stopNo);
        w.Key("name");
        w.String(Utf8ToCp1250(r.stopName));
        w.Field("request", r.request);
        w.Key("scheduled"), w.String(TimeText(r.scheduled));
        // Unserved points write null for arrival, departure, delay and dwell, where the CSV writes
        // empty fields.
        w.Key("arrival"), r.served ? w.String(TimeText(r.arrival)) : w.Null();
        w.Key("departure"), r.served ? w.String(TimeText(r.departure)) : w.Null();
        w.Key("delay_s"), r.served ? w.Int(std::llround(r.delaySeconds)) : w.Null();
        w.Key("dwell_s"), r.served ? w.Int(std::llround(r.dwellSeconds)) : w.Null();
        w.Field("alighted", r.alighted);
        w.Field("boarded", r.boarded);
        w.Field("left_waiting", r.leftWaiting);
        w.Field("on_board_after", r.onBoardAfter);
        w.EndObject();
    }
    w.EndArray();
    w.Key("total");
    w.BeginObject();
    w.Field("points_served", t.pointsServed);
    // Unlike the CSV, the mean and worst delay go out unrounded, as reals.
    w.Key("mean_delay_s"), t.pointsServed ? w.Real(t.meanDelaySeconds) : w.Null();
    w.Key("worst_delay_s"), t.pointsServed ? w.Real(t.worstDelaySeconds) : w.Null();
    w.Field("fuel_used_l", t.fuelUsed);
    w.Field("distance_m", t.distanceMetres);
    w.EndObject();
    w.EndObject();
    return std::string(w.Text()) + "\n";
}

std::string RouteReportText(const std::string& fileName, const tmiasto& city, const RouteReportInput& in) {
    std::vector<RouteReportRow> rows = RouteReportRows(city, in);
    RouteReportTotals t = RouteReportTotalsOf(rows, in);
    // The check on the last five characters is case-sensitive: report.json gives JSON, while
    // report.JSON or report.csv gives CSV.
    bool json = fileName.size() >= 5 && fileName.compare(fileName.size() - 5, 5, ".json") == 0;
    return json ? RouteReportJson(rows, t) : RouteReportCsv(rows, t);
}

} // namespace zw
