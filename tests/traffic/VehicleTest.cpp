// Vehicles driving the lanes (without a scene: the motion alone).
#include "TrafficTestSupport.h"

#include "traffic/tpoje.h"
#include "util/Random.h"

#include <set>

using namespace zw;
using namespace trafficttest;

namespace {
// A car without scene nodes.
struct Car : ttr {
    Car(ttory& t, int seg, double param = 0.5, double speed = 8.0) : ttr(nullptr, &t) {
        Position = {seg, param};
        Speed = speed;
    }
};
} // namespace

TEST(Vehicle, ReachesItsLimitInTwoSecondsThenStaysWithinAFrameStep) {
    ttory t = Lanes(StraightRoad({36, 36, 36, 36, 36}));
    ttr v(nullptr, &t);
    v.Position = {1, 0.0};
    const double dt = 0.02;
    for (int f = 1; f <= 100; ++f) {
        v.Jedz(dt);
        EXPECT_NEAR(v.Speed, 8.0 + f * dt, 1e-9) << f;
    }
    EXPECT_NEAR(v.Speed, 10.0, 1e-9);
    for (int f = 0; f < 500; ++f) {
        v.Jedz(dt);
        EXPECT_GE(v.Speed, 10.0 - 2 * dt - 1e-9);
        EXPECT_LE(v.Speed, 10.0 + dt + 1e-9);
    }
}

TEST(Vehicle, SlowsAtTwoMetresPerSecondSquaredOnASlowerSegmentAhead) {
    // 72 km/h then 18 km/h (5 m/s); the car starts at 20 m/s near the end of segment 1.
    ttory t = Lanes(StraightRoad({72, 18, 18}));
    ttr v(nullptr, &t);
    v.Position = {1, 0.9};
    v.Speed = 20;
    const double dt = 0.02;
    while (v.Position.Seg == 1)
        v.Jedz(dt);
    // Entering segment 2 the speed still rose (it was at segment 1's limit).
    double prev = v.Speed;
    int frames = 0;
    while (v.Speed > 5.0) {
        v.Jedz(dt);
        if (v.Speed > 5.0) {
            EXPECT_NEAR(v.Speed, prev - 2 * dt, 1e-9);
        }
        prev = v.Speed;
        ASSERT_LT(++frames, 1000);
    }
    EXPECT_NEAR(frames * dt, (20.0 - 5.0) / 2, 2 * dt);
    for (int f = 0; f < 100; ++f) {
        v.Jedz(dt);
        EXPECT_NEAR(v.Speed, 5.0, 2 * dt);
    }
}

TEST(Vehicle, MovesByTheStraightLineDistanceAndHeadsForItsFrontPoint) {
    ttory t = Lanes(kJunction);
    Car v(t, 1, 0.2, 10);
    t.NastepnyWyjazd(2); // node 2 points north: the car will turn
    double heading = 0;
    bool turned = false;
    for (int f = 0; f < 150 && v.Speed > 0; ++f) {
        LanePoint before = t.Punkt(v.Position);
        // The speed changes first (at most 1 m/s per second up), then the car moves.
        double step = (v.Speed + 0.02) * 0.02;
        v.Jedz(0.02);
        double moved = Dist(before, v.Rear);
        EXPECT_LE(moved, step + 0.01) << f;
        if (v.Position.Param < 1) {
            EXPECT_NEAR(moved, v.Speed * 0.02, 0.01) << f;
        }
        double nose = Dist(v.Rear, v.Nose);
        EXPECT_LE(nose, 6.0 + 0.01);
        // Heading east (along +p) the roll is 0; later it turns by 90 onto the
        // branch going towards +q.
        if (f == 0) {
            EXPECT_NEAR(v.Roll, 0, 1e-6);
        }
        heading = v.Roll;
        turned = turned || v.Position.Seg == 3;
    }
    EXPECT_TRUE(turned);
    EXPECT_NEAR(heading, -90, 1);
}

TEST(Vehicle, KeepsItsSpeedAtZeroOrAboveAndNeverMovesBack) {
    // A limit of 0 and long frames: the speed would go below zero.
    ttory t = Lanes(StraightRoad({0, 0}));
    Car v(t, 1, 0.5, 0.3);
    for (double dt : {0.5, 0.7, 2.0, 0.02}) {
        double p = t.Punkt(v.Position).p;
        v.Jedz(dt);
        EXPECT_GE(v.Speed, 0) << dt;
        EXPECT_GE(t.Punkt(v.Position).p, p - 1e-9) << dt;
    }
    EXPECT_EQ(v.Position.Seg, 1);
}

TEST(Vehicle, AHugeFrameGoesInStepsAndLandsWhereShortFramesWould) {
    // A smooth loop through four nodes, about 170 m round.
    ttory t = Lanes("4\n1 2 36\n2 3 36\n3 4 36\n4 1 36\n4\n"
                    "0 0 5.5 5.5\n40 0 5.5 -5.5\n40 -40 -5.5 -5.5\n0 -40 -5.5 5.5\n0\n");
    Car big(t, 1, 0.0, 10), small(t, 1, 0.0, 10);
    big.Jedz(13.0);
    for (int f = 0; f < 650; ++f)
        small.Jedz(0.02);
    EXPECT_EQ(big.Position.Seg, small.Position.Seg);
    // Chords of 4 m cut the corners a little more than chords of 0.2 m.
    EXPECT_LT(Dist(big.Rear, small.Rear), 2.0);
    EXPECT_NEAR(Dist(big.Rear, big.Nose), 6.0, 0.01);
}

TEST(Vehicle, SetsItsEndNodesEntryToItsOwnSegment) {
    ttory t = Lanes(kJunction);
    t.NastepnyWjazd(2); // designates segment 4
    Car v(t, 1, 0.1);
    v.Jedz(0.02);
    EXPECT_EQ(t.CurrentEntry(2), 1);
    // A vehicle on segment 4 sets it back.
    Car w(t, 4, 0.5);
    w.Jedz(0.02);
    EXPECT_EQ(t.CurrentEntry(2), 4);
}

TEST(Vehicle, StopsAtANodeWithoutExits) {
    ttory t = Lanes(kJunction);
    Car v(t, 2, 0.5, 10); // segment 2 ends at node 3, which has no exits
    for (int f = 0; f < 300; ++f)
        v.Jedz(0.02);
    EXPECT_EQ(v.Position.Seg, 2);
    EXPECT_EQ(v.Position.Param, 1.0);
    EXPECT_LE(v.Speed, 0.02 + 1e-9);
    double roll = v.Roll;
    v.Jedz(0.02);
    EXPECT_EQ(v.Roll, roll) << "the heading stays at the end";
    EXPECT_NEAR(v.Roll, 0, 1e-6);
}

TEST(Traffic, TwoVehiclesOnOneSegmentOverlapAndStayOverlapped) {
    RandomSeed(3);
    tpoje traffic;
    // A figure of eight: node 2 has two exits, the random step reaches it.
    LineReader in = LineReader::FromFile(std::string(ZW_TEST_DIR) + "/traffic/fixtures/Maps/Rondo.vt1");
    traffic.Lanes = std::make_unique<ttory>();
    traffic.Lanes->Read(in);
    for (int i = 1; i <= 2; ++i) {
        traffic.Vehicles[size_t(i)] = std::make_unique<ttr>(nullptr, traffic.Lanes.get());
        traffic.Vehicles[size_t(i)]->Position = {1, 0.5};
    }
    traffic.VehicleCount = 2;
    std::set<int> segments;
    for (int f = 0; f < 3000; ++f) {
        traffic.Rusz(0.02);
        const ttr& a = *traffic.Vehicles[1];
        const ttr& b = *traffic.Vehicles[2];
        ASSERT_EQ(a.Position.Seg, b.Position.Seg) << f;
        ASSERT_DOUBLE_EQ(a.Position.Param, b.Position.Param) << f;
        segments.insert(a.Position.Seg);
    }
    EXPECT_TRUE(segments.count(2) && segments.count(4)) << "the cars took both ways at node 2";
}

TEST(Traffic, TheRandomNodeStepFavoursNodeOneAndNeverTouchesTheLastTwo) {
    RandomSeed(11);
    tpoje traffic;
    // Five nodes in a ring, each with one exit; no vehicles.
    traffic.Lanes = std::make_unique<ttory>(Lanes("5\n1 2 40\n2 3 40\n3 4 40\n4 5 40\n5 1 40\n5\n0 0 1 0\n10 "
                                                  "0 1 0\n20 0 1 0\n30 0 1 0\n40 0 1 0\n0\n"));
    std::array<int, 6> picked{};
    for (int f = 0; f < 30000; ++f) {
        traffic.Rusz(0.02);
        ++picked[size_t(traffic.LastStep.Node)];
        ASSERT_EQ(traffic.LastStep.Out, traffic.LastStep.Node) << "node k's one exit is segment k";
    }
    EXPECT_EQ(picked[4] + picked[5], 0);
    EXPECT_NEAR(picked[1] / double(picked[2]), 3.0, 0.25);
    EXPECT_NEAR(picked[3] / double(picked[2]), 1.0, 0.1);
    EXPECT_EQ(traffic.Steps, 30000);
}
