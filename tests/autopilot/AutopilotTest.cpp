/*
 * Google Test cases that drive an AutopilotWorld built from lane text. Each test adds route
 * points, sets a starting pose, then calls Run with a time step and a limit, and checks the
 * autopilot's end message, each point's arrival, departure and passenger counts, and the bus's
 * final state. Point and StartAt take lane coordinates and convert them to the bus frame with
 * LaneToBus.
 */
#include "AutopilotWorld.h"

#include <gtest/gtest.h>

namespace zw::test {
namespace {

// One lane eastwards in the bus frame: lane p from 0 to -200 at q 0.
const char* kStraight = "1\n1 2 40\n2\n0 0 -30 0\n-200 0 -30 0\n0\n";
// East, a right-angle corner (18 km/h), then along +y of the bus frame.
const char* kCorner = "3\n1 2 40\n2 3 18\n3 4 40\n4\n"
                      "0 0 -10 0\n-50 0 -10 0\n-62 -12 0 -8\n-62 -90 0 -10\n0\n";

// side is added to y after the conversion, which moves the zone sideways off the lane; off and on
// are the passenger counts given to the point.
WorldPoint Point(double laneP, double laneQ, double side, int off, int on) {
    WorldPoint w;
    LaneToBus(laneP, laneQ, w.zone.x, w.zone.y);
    w.zone.y += side;
    w.zone.radius = 8;
    w.zone.hasStop = true;
    w.getOff = off, w.getOn = on;
    return w;
}

// The pose is set before Start, so Start sees this position and heading.
void StartAt(AutopilotWorld& w, double laneP, double laneQ, double heading) {
    LaneToBus(laneP, laneQ, w.x, w.y);
    w.heading = heading;
    w.Start();
}

TEST(AutopilotTest, DrivesAStraightLaneToItsOnlyStopServesItAndEndsTheGame) {
    // Each time step runs in a fresh world, so the same result must hold for both.
    for (double dt : {0.02, 0.05}) {
        AutopilotWorld w(kStraight);
        // With 4 passengers aboard, 3 get off and 2 get on at the single point.
        w.onBoard = 4;
        w.route.push_back(Point(-80, 0, 1.5, 3, 2));
        StartAt(w, -2, 0, 0);
        ASSERT_TRUE(w.Run(dt, 200)) << "dt " << dt;
        EXPECT_EQ(w.pilot.EndMessage(), "Autopilot: the route is done; the game ends");
        const WorldPoint& p = w.route[0];
        EXPECT_GT(p.arrival, 0);
        EXPECT_GT(p.departure, p.arrival);
        EXPECT_EQ(p.alighted, 3);
        EXPECT_EQ(p.boarded, 2);
        EXPECT_TRUE(w.InZone(p.zone));
        EXPECT_EQ(w.speed, 0);
        EXPECT_FALSE(w.doorsOpen);
        // It drove at a useful speed: about 80 m well within 60 s.
        EXPECT_LT(p.arrival, 60);
    }
}

TEST(AutopilotTest, TakesARightAngleCornerAndStopsInAZoneBeyondIt) {
    AutopilotWorld w(kCorner);
    // The point lies past the corner, so reaching it needs the turn.
    w.route.push_back(Point(-62, -60, 0, 0, 1));
    StartAt(w, -5, 0, 0);
    ASSERT_TRUE(w.Run(0.02, 200));
    EXPECT_EQ(w.pilot.EndMessage(), "Autopilot: the route is done; the game ends");
    EXPECT_TRUE(w.InZone(w.route[0].zone));
    EXPECT_EQ(w.route[0].boarded, 1);
    // The bus now heads along +y of the bus frame.
    EXPECT_NEAR(std::remainder(w.heading - 3.14159265 / 2, 2 * 3.14159265), 0, 0.2);
}

TEST(AutopilotTest, APointServedByStoppingIsServedWithoutOpeningTheDoors) {
    AutopilotWorld w(kStraight);
    // Because this point is served by stopping, its arrival equals its departure and doorOpenedAt
    // lists only point 2.
    WorldPoint first = Point(-50, 0, 0, -2, 0);
    first.zone.servedByStopping = true;
    w.route.push_back(first);
    w.route.push_back(Point(-120, 0, 1.5, 0, 3));
    StartAt(w, -2, 0, 0);
    ASSERT_TRUE(w.Run(0.02, 300));
    EXPECT_EQ(w.pilot.EndMessage(), "Autopilot: the route is done; the game ends");
    EXPECT_GT(w.route[0].arrival, 0);
    EXPECT_EQ(w.route[0].arrival, w.route[0].departure);
    ASSERT_EQ(w.doorOpenedAt, std::vector<int>{2}); // the doors opened at the second point only
    EXPECT_GT(w.route[1].arrival, w.route[0].departure);
    EXPECT_EQ(w.route[1].boarded, 3);
}

TEST(AutopilotTest, AFullBusClosesTheDoorsOnThoseLeftWaitingAndGoesOn) {
    AutopilotWorld w(kStraight);
    // The bus is full: nobody boards at the first point, getOn stays 4, and all 5 get off at the
    // second point.
    w.capacity = 5;
    w.onBoard = 5;
    w.route.push_back(Point(-40, 0, 1.5, 0, 4));
    w.route.push_back(Point(-120, 0, 1.5, -1, 0));
    StartAt(w, -2, 0, 0);
    ASSERT_TRUE(w.Run(0.02, 300));
    EXPECT_EQ(w.pilot.EndMessage(), "Autopilot: the route is done; the game ends");
    EXPECT_EQ(w.route[0].boarded, 0);
    EXPECT_EQ(w.route[0].getOn, 4); // left waiting
    EXPECT_EQ(w.route[1].alighted, 5);
    EXPECT_EQ(w.onBoard, 0);
}

TEST(AutopilotTest, ZeroSensitivitiesEndTheGameWithoutAKey) {
    // Each pair zeroes one of the two sensitivities; a limit of 1 is enough, because the autopilot
    // ends before it presses any key.
    for (auto [acc, steer] : {std::pair{0.0, 10.0}, std::pair{10.0, 0.0}}) {
        AutopilotWorld w(kStraight);
        w.pilot.settings.accPedalSens = acc, w.pilot.settings.steeringWheelSens = steer;
        w.route.push_back(Point(-80, 0, 1.5, 0, 1));
        StartAt(w, -2, 0, 0);
        ASSERT_TRUE(w.Run(0.02, 1));
        EXPECT_NE(w.pilot.EndMessage().find("sensitivities"), std::string::npos);
        for (bool held : w.pilot.Held())
            EXPECT_FALSE(held);
        EXPECT_FALSE(w.engineOn);
    }
}

TEST(AutopilotTest, AStopThatNeverServesIsReportedStuckAfterThirtySeconds) {
    // The zone lies 20 m off the lane: the bus stops at the nearest lane
    // point, opens its doors outside the zone and nothing happens.
    AutopilotWorld w(kStraight);
    // The zone lies 20 m to the side, beyond its radius of 8, so the point is never served and
    // routePos stays at 1.
    w.route.push_back(Point(-60, 0, 20, 0, 1));
    w.route.push_back(Point(-120, 0, 1.5, 0, 1));
    StartAt(w, -2, 0, 0);
    ASSERT_TRUE(w.Run(0.05, 400));
    const std::string& m = w.pilot.EndMessage();
    EXPECT_EQ(m.find("Autopilot: stuck at "), 0u) << m;
    EXPECT_NE(m.find("route point 1"), std::string::npos) << m;
    EXPECT_GT(w.time, 30);
    EXPECT_LT(w.time, 120);
    EXPECT_EQ(w.routePos, 1);
}

TEST(AutopilotTest, NoWayAlongTheLanesEndsWithALogLine) {
    AutopilotWorld w(kStraight);
    w.route.push_back(Point(-80, 0, 1.5, 0, 1));
    // Facing the opposite way, the autopilot finds no way along the lanes to route point 1 and
    // stops.
    StartAt(w, -2, 0, 3.14159265); // facing against the only lane
    ASSERT_TRUE(w.Run(0.02, 20));
    EXPECT_EQ(w.pilot.EndMessage(), "Autopilot: no way along the lanes to route point 1; it stops");
}

} // namespace
} // namespace zw::test
