// The route reader: bus starts, the time offset, route points with their
// drawn passenger counts, request stops, rejected lines, the accessor and
// the state dump.
#include "CityTestSupport.h"

#include "util/JsonWriter.h"
#include "util/NumText.h"
#include "util/Random.h"

#include <cmath>

namespace citytest {
namespace {

using namespace zw;

// Load writes a map that declares stops 1 ("Park") and 3 ("Rynek") and reads it. It then reseeds
// with 42 right before WczytajTrase, so the reader's draws are exactly the ones the seed test
// replays.
class RouteTest : public CityTest {
  protected:
    void Load() {
        Write("Maps/r.ms1", "1\r\n1,1\r\nST 1,20,25,90,9,\"Park\"\r\nST 3,0,0,0,0,\"Rynek\"\r\n");
        city->WczytajMape("r.ms1");
        RandomSeed(42);
        city->WczytajTrase("route.rs1");
    }
};

TEST_F(RouteTest, PointsBusStartsAndTheTimeOffsetComeFromTheFile) {
    // The clock is set before Load, so TimeOffset becomes 06:00 minus the route's 04:33 start.
    now = EncodeTime(6, 0, 0);
    Load();
    EXPECT_DOUBLE_EQ(city->BusStart[1].X, 205);
    EXPECT_DOUBLE_EQ(city->BusStart[1].Z, -18);
    EXPECT_DOUBLE_EQ(city->BusStart[1].Heading, 180);
    EXPECT_DOUBLE_EQ(city->TimeOffset, EncodeTime(6, 0, 0) - EncodeTime(4, 33, 0));
    EXPECT_FALSE(city->RouteActive);
    // Accepted: RS 1 (10, 12), RS 1 (-1, 0), RZ 1 (3, 3) unless it drew nothing, and the
    // RZ 1 (0, 0) only if it drew somebody.
    ASSERT_GE(city->RouteCount, 2);
    // Route points are numbered from 1.
    const TRoutePointRec& a = *city->RoutePoint(1);
    EXPECT_EQ(a.StopNo, 1);
    EXPECT_EQ(a.Name, "Park");
    EXPECT_FALSE(a.IsRequest);
    EXPECT_EQ(TimeText(a.Scheduled), "04:35:00");
    // The file's off count of 10 becomes 10/2 plus Random(10), which lies between 5 and 14; the on
    // count of 12 likewise becomes 6 plus 0 to 11.
    EXPECT_GE(a.GetOff, 5);
    EXPECT_LE(a.GetOff, 14);
    EXPECT_GE(a.GetOn, 6);
    EXPECT_LE(a.GetOn, 17);
    EXPECT_EQ(a.loadedGetOff, a.GetOff);
    const TRoutePointRec& b = *city->RoutePoint(2);
    // The second point's -1 off code and 0 on count are stored exactly as read.
    EXPECT_EQ(b.GetOff, -1) << "the code is kept, never drawn";
    EXPECT_EQ(b.GetOn, 0);
    for (int i = 3; i <= city->RouteCount; ++i) {
        EXPECT_TRUE(city->RoutePoint(i)->IsRequest);
        EXPECT_GT(city->RoutePoint(i)->GetOff + city->RoutePoint(i)->GetOn, 0)
            << "an empty request stop is dropped";
    }
    // Route keeps an unused slot 0 in front of the RouteCount points.
    EXPECT_EQ(city->Route.size(), size_t(city->RouteCount) + 1);
    // The RS after RE is outside the route.
    EXPECT_EQ(city->RoutePoint(city->RouteCount + 1), nullptr);
}

TEST_F(RouteTest, BadLinesAreRejectedAndLogged) {
    Load();
    std::string text = MapLog();
    for (const char* why :
         {"no bus start A0 (A1 to A4): line ignored", "no bus start A7 (A1 to A4): line ignored",
          "RE before RB: line ignored", "stop 2 was never declared: line ignored",
          "stop 5 was never declared: line ignored", "off count outside 16 bits: line ignored",
          "negative on count: line ignored"})
        EXPECT_NE(text.find(why), std::string::npos) << why;
    EXPECT_NE(text.find("A 1 205.000000 -18.000000 180.000000"), std::string::npos);
    EXPECT_EQ(text.find("[5]:AB not a start "), std::string::npos);
    // Besides the seven messages checked above, the reader is expected to record eight errors in
    // all.
    EXPECT_EQ(city->Errors().size(), 8u);
    for (int i = 1; i <= city->RouteCount; ++i)
        EXPECT_NE(city->RoutePoint(i)->GetOff, -2);
}

// This test replays the reader's draws in the same order. Any extra, missing or reordered Random
// call in the reader shifts every later value and breaks the comparison.
TEST_F(RouteTest, ASeedGivesTheSameRouteWithOneDrawPerStatementInOrder) {
    Load();
    // The draws the reader makes, in its order, from the same seed.
    RandomSeed(42);
    int offDraw = Random(10);
    int onDraw = Random(12);
    // With Random(10) returning r, the expected count is RoundHalfEven(5 + r).
    EXPECT_EQ(city->RoutePoint(1)->GetOff, RoundHalfEven(10 / 2.0 + offDraw));
    EXPECT_EQ(city->RoutePoint(1)->GetOn, RoundHalfEven(12 / 2.0 + onDraw));
    // RS 1 with -1: no draw for off, one for on (0 gives no draw).
    Random(0);
    // RZ 1 0,0: four draws.
    int a = Random(2), b = Random(2), c = Random(2), d = Random(2);
    // The request stop's counts are |0 + a - b| and |0 + c - d|, rounded. The stop is dropped only
    // when both come to zero, which leaves 3 points instead of 4.
    bool dropped = RoundHalfEven(std::fabs(0 + a - b)) == 0 && RoundHalfEven(std::fabs(0 + c - d)) == 0;
    EXPECT_EQ(city->RouteCount, dropped ? 3 : 4);
}

// 32767 halves to 16383.5, and adding a draw of up to 32766 could go past 16 bits. The stored
// count must stay between 16383 and 32767.
TEST_F(RouteTest, DrawnCountsAboveSixteenBitsAreBounded) {
    Write("Maps/r.ms1", "1\r\n1,1\r\nST 1,20,25,90,9,\"Park\"\r\n");
    city->WczytajMape("r.ms1");
    Write("Maps/big.rs1", "x\r\nRB 4:00\r\nRS 1,4:01,32767,32767\r\nRE\r\n");
    RandomSeed(7);
    city->WczytajTrase("big.rs1");
    ASSERT_EQ(city->RouteCount, 1);
    EXPECT_GE(city->RoutePoint(1)->GetOff, 16383);
    EXPECT_LE(city->RoutePoint(1)->GetOff, 32767);
    EXPECT_GE(city->RoutePoint(1)->GetOn, 16383);
}

TEST_F(RouteTest, TheAccessorCopesWithEmptyAndOnePointRoutes) {
    // With no route read, every RoutePos gives nullptr.
    EXPECT_EQ(city->CurrentRoutePoint(), nullptr);
    city->RoutePos = 1;
    EXPECT_EQ(city->CurrentRoutePoint(), nullptr) << "no route read";
    Write("Maps/r.ms1", "1\r\n1,1\r\nST 1,20,25,90,9,\"Park\"\r\n");
    city->WczytajMape("r.ms1");
    Write("Maps/one.rs1", "x\r\nRB 4:00\r\nRS 1,4:01,1,1\r\nRE\r\n");
    city->WczytajTrase("one.rs1");
    city->RoutePos = 1;
    ASSERT_NE(city->CurrentRoutePoint(), nullptr);
    ASSERT_NE(city->CurrentStop(), nullptr);
    EXPECT_EQ(city->CurrentStop()->Name, "Park");
    // RoutePos 2 is past the last point of a one-point route, and a negative position is also
    // refused.
    city->RoutePos = 2;
    EXPECT_EQ(city->CurrentRoutePoint(), nullptr);
    city->RoutePos = -3;
    EXPECT_EQ(city->CurrentStop(), nullptr);
    // A route without RE has no points.
    NewCity();
    city->WczytajMape("r.ms1");
    Write("Maps/open.rs1", "x\r\nRB 4:00\r\nRS 1,4:01,1,1\r\n");
    city->WczytajTrase("open.rs1");
    EXPECT_EQ(city->RouteCount, 0);
}

TEST_F(RouteTest, TheStateDumpListsRoutePointsAndDeclaredStops) {
    Load();
    JsonWriter w;
    w.BeginObject();
    city->DumpState(w);
    w.EndObject();
    const std::string& t = w.Text();
    EXPECT_NE(t.find("\"route\":{\"RoutePos\":"), std::string::npos) << t;
    EXPECT_NE(t.find("\"Scheduled\":\"04:35:00\""), std::string::npos) << t;
    EXPECT_NE(t.find("\"GetOff\":-1"), std::string::npos) << t;
    EXPECT_NE(t.find("\"loadedGetOn\":"), std::string::npos) << t;
    EXPECT_NE(
        t.find("\"stops\":[{\"n\":1,\"X\":5,\"Y\":10,\"Radius\":9,\"Name\":\"Park\",\"HasPlatform\":false"),
        std::string::npos)
        << t;
    // Only declared stops are dumped, so the undeclared number 2 never appears.
    EXPECT_EQ(t.find("\"n\":2"), std::string::npos) << "undeclared records are not stops";
    JsonWriter s;
    s.BeginObject();
    // A new head added here shows the sem1 aspect, and TraceSignals lists it under that material
    // name.
    city->DodajSygnalizator(0, 2, 0, 0, 0, 0);
    city->TraceSignals(s);
    s.EndObject();
    EXPECT_EQ(s.Text(), "{\"signals\":[\"sem1\"]}");
}

} // namespace
} // namespace citytest
