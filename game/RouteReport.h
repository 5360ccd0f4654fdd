#pragma once
// The per-point report of a drive (--report): one row per route point with
// its times, delay, dwell and passengers, and a row of the route's totals;
// written as CSV, or as JSON for a file name ending in ".json". Names go out
// in UTF-8.
#include <string>
#include <vector>

namespace zw {

class tmiasto;

struct RouteReportInput {
    std::vector<int> alighted, boarded; // [1..RouteCount] as served; empty when unknown
    double fuelAtStart = 0, fuelLeft = 0;
    double distanceKm = 0;
};

struct RouteReportRow {
    int point = 0, stopNo = 0;
    std::string stopName; // UTF-8
    bool request = false, served = false;
    double scheduled = 0, arrival = 0, departure = 0; // day fractions
    double delaySeconds = 0, dwellSeconds = 0;        // when served
    int alighted = 0, boarded = 0, leftWaiting = 0, onBoardAfter = 0;
};

struct RouteReportTotals {
    int pointsServed = 0;
    double meanDelaySeconds = 0, worstDelaySeconds = 0;
    double fuelUsed = 0, distanceMetres = 0;
};

// A point counts as served once its arrival has been recorded.
std::vector<RouteReportRow> RouteReportRows(const tmiasto& city, const RouteReportInput& in);
RouteReportTotals RouteReportTotalsOf(const std::vector<RouteReportRow>& rows, const RouteReportInput& in);
std::string RouteReportCsv(const std::vector<RouteReportRow>& rows, const RouteReportTotals& t);
std::string RouteReportJson(const std::vector<RouteReportRow>& rows, const RouteReportTotals& t);
// The text for a file: JSON when the name ends in ".json", else CSV.
std::string RouteReportText(const std::string& fileName, const tmiasto& city, const RouteReportInput& in);

} // namespace zw
