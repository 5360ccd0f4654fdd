/*
 * Checks RouteReportText on a fixed three-point city. The file name's extension picks CSV or JSON
 * output, route times are fractions of a day printed as clock times, and delay and dwell come out
 * in seconds. The CSV case pins the whole text while the JSON cases look for fragments. An empty
 * route still yields the header and a totals line with blank means.
 */
#include "game/RouteReport.h"
#include "city/tmiasto.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// One minute as a fraction of a day, so 600 * kMinute prints as 10:00:00.
constexpr double kMinute = 1.0 / 1440;

// Three points: the first served a minute late, the second (a request stop,
// its name with a comma and a Polish letter) served on time, the third never.
struct ReportCity : ::testing::Test {
    void SetUp() override {
        // Index 0 stays unused; stops and route points are numbered from 1.
        city.Stops.resize(4);
        city.StopMax = 3;
        // The literal is split so the hex escape ends before the "a". The comma in the name makes
        // the CSV quote it.
        const char* names[] = {"", "Rynek",
                               "Szko\xb3"
                               "a, brama",
                               "Park"};
        for (int i = 1; i <= 3; ++i)
            city.Stops[size_t(i)].Name = names[i], city.Stops[size_t(i)].Declared = true;
        city.Route.resize(4);
        city.RouteCount = 3;
        for (int i = 1; i <= 3; ++i) {
            TRoutePointRec& p = city.Route[size_t(i)];
            // Scheduled at 605, 610 and 615 minutes: 10:05, 10:10 and 10:15.
            p.StopNo = int16_t(i), p.Scheduled = (600 + 5 * i) * kMinute;
        }
        // Point 1 arrives 60 s late and dwells 30 s, point 2 is on time and dwells 60 s, giving
        // mean delay 30 and worst 60.
        city.Route[1].Arrival = 606 * kMinute, city.Route[1].Departure = 606.5 * kMinute;
        city.Route[2].Arrival = 610 * kMinute, city.Route[2].Departure = 611 * kMinute;
        city.Route[2].IsRequest = true, city.Route[2].GetOn = 2; // two left waiting
        // Indexed by point. On board after each point: 0 + 5 = 5, then 5 - 3 + 1 = 3, and 3 again
        // at the unserved point.
        in.alighted = {0, 0, 3, 0};
        in.boarded = {0, 5, 1, 0};
        // 120 - 118.75 gives fuel_used_l=1.25; 1.234 km gives distance_m=1234.
        in.fuelAtStart = 120, in.fuelLeft = 118.75, in.distanceKm = 1.234;
    }
    tmiasto city;
    RouteReportInput in;
};

TEST_F(ReportCity, CsvHasARowPerPointAndTheTotals) {
    std::string csv = RouteReportText("out.csv", city, in);
    EXPECT_EQ(csv,
              "point,stop,name,request,scheduled,arrival,departure,delay_s,dwell_s,alighted,boarded,"
              "left_waiting,on_board_after\n"
              "1,1,Rynek,0,10:05:00,10:06:00,10:06:30,60,30,0,5,0,5\n"
              "2,2,\"Szkoła, brama\",1,10:10:00,10:10:00,10:11:00,0,60,3,1,2,3\n"
              "3,3,Park,0,10:15:00,,,,,0,0,0,3\n"
              "total,points_served=2,mean_delay_s=30,worst_delay_s=60,fuel_used_l=1.25,distance_m=1234\n");
}

TEST_F(ReportCity, JsonForAFileEndingInJson) {
    std::string json = RouteReportText("out.json", city, in);
    EXPECT_NE(json.find("\"name\":\"Szkoła, brama\",\"request\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"arrival\":null,\"departure\":null,\"delay_s\":null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"delay_s\":60,\"dwell_s\":30"), std::string::npos) << json;
    EXPECT_NE(json.find("\"total\":{\"points_served\":2,\"mean_delay_s\":30"), std::string::npos) << json;
    EXPECT_EQ(json.back(), '\n');
}

TEST_F(ReportCity, AnEmptyRouteHasOnlyTheTotals) {
    city.RouteCount = 0;
    // Default input gives zero fuel, printed as 0.00, and no served points, so both delays are
    // blank.
    EXPECT_EQ(RouteReportText("r.csv", city, RouteReportInput{}),
              "point,stop,name,request,scheduled,arrival,departure,delay_s,dwell_s,alighted,boarded,"
              "left_waiting,on_board_after\n"
              "total,points_served=0,mean_delay_s=,worst_delay_s=,fuel_used_l=0.00,distance_m=0\n");
}

} // namespace
} // namespace zw
