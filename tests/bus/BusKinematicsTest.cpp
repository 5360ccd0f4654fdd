// The ground motion on its own: the single-track step and the trailer
// follower against an independent model, and the cases where the follower's
// rule has no value (reversing, one long frame, no wheelbase).
#include "bus/BusKinematics.h"
#include "bus/tbusz.h"
#include "tests/bus/BusReferenceModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zw;
using zwtest::RefBus;

namespace {

// Drives the two kinematics functions directly, without a loaded bus. Start lays out a straight
// bus, and Step advances it one frame. The fields carry over from step to step, so FollowTrailer
// sees the rear axle after MoveRearAxle has moved it, along with the TrailerMemory that it left on
// the previous step.
struct Sim {
    BusGeometry g{6.0, 1.5, 6.0};
    zdXY rear, front, joint, trailer;
    TrailerMemory mem;

    // Places the front axle a wheelbase ahead along h and the previous joint JointOffset behind
    // the rear axle. The trailer axle goes JointOffset + TrailerLength behind, on a line turned
    // 0.01 rad, so the trailer starts slightly off the bus's line. With Start(0, 0, 0) the trailer
    // axle lands at back·(−cos 0.01, −sin 0.01), just below the x axis.
    void Start(double x, double y, double h) {
        rear = {x, y, 0, h};
        front = {x + g.Wheelbase * std::cos(h), y + g.Wheelbase * std::sin(h), 0, h};
        mem.PrevJointX = x - g.JointOffset * std::cos(h);
        mem.PrevJointY = y - g.JointOffset * std::sin(h);
        const double back = g.JointOffset + g.TrailerLength;
        mem.TrailerX = x - back * std::cos(h + 0.01);
        mem.TrailerY = y - back * std::sin(h + 0.01);
    }
    // s is the signed way of the frame, negative when v is, and the same s goes to both calls.
    void Step(double v, double dt, double delta) {
        const double s = v * dt;
        // The rear axle moves first. FollowTrailer then reads the new rear pose; swapping the two
        // calls would place the trailer against the previous frame's rear axle.
        MoveRearAxle(rear, front, s, v, dt, delta, g.Wheelbase);
        FollowTrailer(rear, s, delta, g, mem, joint, trailer);
    }
    // Distance from the joint to the trailer axle. The tests hold it near the trailer length
    // within a tolerance, except right after a long frame.
    double TrailerGap() const { return std::hypot(joint.x - trailer.x, joint.y - trailer.y); }
};

// Copies the geometry into the reference model: L is the wheelbase, L2 the joint offset and L1 the
// trailer length.
RefBus RefFor(const Sim& sim) {
    RefBus r;
    r.L = sim.g.Wheelbase;
    r.L2 = sim.g.JointOffset;
    r.L1 = sim.g.TrailerLength;
    return r;
}

} // namespace

// Checks FollowerWay against the closed rule written out here, to 1e-12. X comes from the law of
// sines for the triangle with angle U, side d and side L1, and the way is L1 − sin(π − U −
// X)·L1/sin U. Example: U = π/2, d = 0.01 and L1 = 6.2 give X ≈ 0.0016 and a way of about 8e-6.
TEST(BusKinematics, FollowerWayEqualsTheRuleWhereverTheRuleIsDefined) {
    const double L1 = 6.2;
    // Steps of 0.0137 from −3 never land exactly on zero, so U = 0 is left to the separate check
    // below.
    for (double U = -3.0; U <= 3.0; U += 0.0137) {
        if (std::fabs(std::sin(U)) < 0.05) continue; // the quotient loses its digits there
        for (double d : {1e-4, 0.01, 0.08, 0.3, 1.5}) {
            double X = std::asin(std::sin(U) * d / L1);
            double rule = L1 - std::sin(kPi - U - X) * L1 / std::sin(U);
            double w = 0;
            ASSERT_TRUE(FollowerWay(U, d, L1, w));
            EXPECT_NEAR(w, rule, 1e-12) << "U " << U << " d " << d;
        }
    }
    // Starting w at 1 shows that the call overwrites it. At U = 0 the rule divides by sin 0, so
    // the expected way is given directly as −d.
    double w = 1;
    ASSERT_TRUE(FollowerWay(0.0, 0.05, L1, w));
    EXPECT_DOUBLE_EQ(w, -0.05);                 // straight back along the trailer: away from the joint by d
    // sin(1.2)·7/6.2 ≈ 1.05 exceeds 1, so asin has no angle and FollowerWay must return false.
    EXPECT_FALSE(FollowerWay(1.2, 7.0, L1, w)); // no triangle
}

// Integrates MoveRearAxle for whole seconds at dt 0.01 and compares the heading change with
// tan(δ)·v/L times the time, to 1e-9, so each step must add heading in proportion to its way.
// Example: 30° at 10 m/s on 6 m gives tan 30°·10/6 ≈ 0.962 rad/s.
TEST(BusKinematics, SingleTrackStepTable) {
    struct Case {
        const char* what;
        // steer times ratio is the road-wheel angle in degrees, as RoadWheelAngle(6, 5.0) = π/6
        // shows below.
        double steer, ratio, v, heading, seconds;
        double headingRate; // expected rad/s
    } cases[] = {
        {"straight ahead", 0, 5.0, 10, 0.7, 2, 0},
        {"straight back", 0, 5.0, -3, 3.14159, 2, 0},
        {"30 degrees at 10 m/s on 6 m", 6, 5.0, 10, 0, 1, std::tan(kPi / 6) * 10 / 6},
        {"30 degrees to the left", -6, 5.0, 10, 1, 1, -std::tan(kPi / 6) * 10 / 6},
        {"a ratio that reaches 90 degrees still turns right", 10, 10.0, 2, 0, 0.5,
         std::tan(89 * kPi / 180) * 2 / 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zdXY rear{3, -4, 0, c.heading}, front;
        const double delta = RoadWheelAngle(c.steer, c.ratio);
        const double dt = 0.01;
        // lround keeps the step count exact: 0.5 s at 0.01 is 50 steps, not 49 from a truncated
        // quotient.
        const int n = int(std::lround(c.seconds / dt));
        for (int i = 0; i < n; ++i)
            MoveRearAxle(rear, front, c.v * dt, c.v, dt, delta, 6.0);
        EXPECT_NEAR(rear.angle - c.heading, c.headingRate * c.seconds, 1e-9);
        // After every run the front axle sits exactly a wheelbase ahead along the wrapped rear
        // heading, and its own angle is the rear angle plus the road-wheel angle.
        EXPECT_NEAR(std::hypot(front.x - rear.x, front.y - rear.y), 6.0, 1e-12);
        EXPECT_NEAR(std::atan2(front.y - rear.y, front.x - rear.x), WrapPi(rear.angle), 1e-12);
        EXPECT_NEAR(front.angle, rear.angle + delta, 1e-12);
        // Only the straight cases have a closed position to check: v·t along the heading,
        // backwards for the negative speed.
        if (c.headingRate == 0) {
            EXPECT_NEAR(rear.x, 3 + std::cos(c.heading) * c.v * c.seconds, 1e-9);
            EXPECT_NEAR(rear.y, -4 + std::sin(c.heading) * c.v * c.seconds, 1e-9);
        }
    }
    EXPECT_NEAR(RoadWheelAngle(6, 5.0), kPi / 6, 1e-15);
    // −20·5 = −100° is clamped to −89°, and the fifth case relies on the same clamp at +100°.
    EXPECT_NEAR(RoadWheelAngle(-20, 5.0), -89 * kPi / 180, 1e-15);
}

// Drives Sim and the reference model side by side for 2000 frames of 0.016 s (32 s) and requires
// the trailer and joint to agree within a micrometre in every frame.
TEST(BusKinematics, TrailerFollowsTheIndependentModelThroughOrdinaryDriving) {
    Sim sim;
    sim.Start(120, -40, kPi);
    RefBus ref = RefFor(sim);
    ref.Start(120, -40, kPi);
    // A drive with curves both ways, a stop and a stretch in reverse.
    auto plan = [](int i, double& v, double& delta) {
        double t = i * 0.016;
        // 6 m/s until 20 s, standing from 20 to 22 s, then −2 m/s backwards to the end.
        v = t < 20 ? 6 : t < 22 ? 0 : -2;
        delta = t < 5 ? 0 : t < 10 ? 0.4 : t < 15 ? -0.3 : t < 22 ? 0.1 : 0.2;
    };
    double worst = 0;
    for (int i = 0; i < 2000; ++i) {
        double v, delta;
        plan(i, v, delta);
        sim.Step(v, 0.016, delta);
        // The reference takes the way explicitly, and v·0.016 is the same s that Sim.Step
        // computes.
        ref.Step(v * 0.016, v, 0.016, delta);
        worst = std::max({worst,
                          std::hypot(sim.trailer.x - ref.trailer.real(), sim.trailer.y - ref.trailer.imag()),
                          std::hypot(sim.joint.x - ref.joint.real(), sim.joint.y - ref.joint.imag())});
        // The follower lets the gap breathe in long curves, most while backing
        // a trailer that folds (some 20 cm here); driving on restores it.
        ASSERT_NEAR(sim.TrailerGap(), 6.0, 0.25) << "frame " << i;
    }
    EXPECT_LT(worst, 1e-6);
    EXPECT_NEAR(WrapPi(sim.trailer.angle - ref.trailerAngle), 0, 1e-9);
}

// With 30° road wheels at 5 m/s on 6 m the heading turns about 0.48 rad/s, so the quarter turn
// takes roughly 3.3 s (about 196 frames at 1/60 s). Five seconds straight follow.
TEST(BusKinematics, ArticulatedNinetyDegreeTurnKeepsTheTrailerAtItsLength) {
    Sim sim;
    sim.Start(0, 0, 0);
    const double delta = RoadWheelAngle(6, 5.0);
    double maxGap = 0;
    while (sim.rear.angle < kPi / 2) {
        sim.Step(5, 1.0 / 60, delta);
        maxGap = std::max(maxGap, std::fabs(sim.TrailerGap() - 6.0));
    }
    for (int i = 0; i < 300; ++i) {
        sim.Step(5, 1.0 / 60, 0);
        maxGap = std::max(maxGap, std::fabs(sim.TrailerGap() - 6.0));
    }
    EXPECT_LT(maxGap, 0.03);
    // Out of the turn the trailer lines up behind the bus again.
    EXPECT_NEAR(WrapPi(sim.trailer.angle - sim.rear.angle), 0, 0.02);
}

TEST(BusKinematics, ReversingAfterALongStraightKeepsTheTrailerBehindTheJoint) {
    // Four start headings, kPi and 0 among them. Each run goes 2000 frames forward at 10 m/s (200
    // m), 500 frames straight back at −2 m/s and 500 frames back with 0.2 rad steering.
    for (double heading : {kPi, 0.0, kPi / 2, -2.0}) {
        SCOPED_TRACE(heading);
        Sim sim;
        sim.Start(10, 20, heading);
        RefBus ref = RefFor(sim);
        ref.Start(10, 20, heading);
        double worst = 0;
        for (int i = 0; i < 3000; ++i) {
            const double v = i < 2000 ? 10 : -2; // 200 m ahead, then back
            const double delta = i < 2500 ? 0 : 0.2;
            sim.Step(v, 0.01, delta);
            ref.Step(v * 0.01, v, 0.01, delta);
            worst = std::max(
                worst, std::hypot(sim.trailer.x - ref.trailer.real(), sim.trailer.y - ref.trailer.imag()));
            ASSERT_NEAR(sim.TrailerGap(), 6.0, 0.03) << "frame " << i;
            // Frame 2499 is the last straight reversing frame before the wheels turn.
            if (i == 2499) {
                EXPECT_NEAR(WrapPi(sim.trailer.angle - sim.rear.angle), 0, 0.01);
            }
        }
        EXPECT_LT(worst, 1e-6);
    }
}

TEST(BusKinematics, PushingAFoldedTrailerStillDragsIt) {
    // Backing with the wheels turned folds the trailer round until the joint
    // moves away from its axle; the axle must follow, not run off.
    Sim sim;
    // 4000 frames at −2 m/s is 80 m backwards with the wheels turned 0.1 rad.
    sim.Start(0, 0, 0);
    double maxGap = 0, maxFold = 0;
    for (int i = 0; i < 4000; ++i) {
        sim.Step(-2, 0.01, 0.1);
        maxGap = std::max(maxGap, std::fabs(sim.TrailerGap() - 6.0));
        maxFold = std::max(maxFold, std::fabs(WrapPi(sim.trailer.angle - sim.rear.angle)));
    }
    // A fold above 3 rad shows the trailer really swung round to where the joint moves away from
    // its axle.
    EXPECT_GT(maxFold, 3.0);
    EXPECT_LT(maxGap, 0.05);
}

// After 100 ordinary frames, one 3 s frame at 8 m/s moves 24 m, four times the trailer length.
// That is where the follower's triangle cannot exist.
TEST(BusKinematics, OneLongFrameInACurveLeavesTheTrailerOnItsLine) {
    Sim sim;
    sim.Start(0, 0, 0.3);
    for (int i = 0; i < 100; ++i)
        sim.Step(8, 0.016, 0.4);
    sim.Step(8, 3.0, 0.4); // a window switch
    EXPECT_TRUE(std::isfinite(sim.trailer.x) && std::isfinite(sim.trailer.y));
    // After the long frame the trailer sits at its exact length, to 1e-9.
    EXPECT_NEAR(sim.TrailerGap(), 6.0, 1e-9);
    for (int i = 0; i < 200; ++i) {
        sim.Step(8, 0.016, 0.4);
        ASSERT_TRUE(std::isfinite(sim.trailer.angle));
        ASSERT_NEAR(sim.TrailerGap(), 6.0, 0.05) << "frame " << i;
    }
}

// With zero wheelbase and zero trailer length the heading cannot change and the trailer collapses
// onto the joint. 100 frames of 4 m/s·0.02 s move the rear axle 8 m straight along heading 1.0.
TEST(BusKinematics, NoWheelbaseOrTrailerLengthStaysFinite) {
    Sim sim;
    sim.g = {0, 1.5, 0};
    sim.Start(5, 5, 1.0);
    for (int i = 0; i < 100; ++i)
        sim.Step(4, 0.02, 0.5);
    EXPECT_DOUBLE_EQ(sim.rear.angle, 1.0);
    EXPECT_DOUBLE_EQ(sim.joint.angle, sim.rear.angle);
    EXPECT_DOUBLE_EQ(sim.trailer.x, sim.joint.x);
    EXPECT_DOUBLE_EQ(sim.trailer.y, sim.joint.y);
    EXPECT_DOUBLE_EQ(sim.front.x, sim.rear.x);
    EXPECT_NEAR(sim.rear.x, 5 + std::cos(1.0) * 8, 1e-9);
    // Zero wheelbase gives zero lateral acceleration. Otherwise the value matches sin(δ)·v²/L,
    // here 0.5·100/6 ≈ 8.33.
    EXPECT_EQ(LateralAccel(0.5, 4, 0), 0);
    EXPECT_NEAR(LateralAccel(kPi / 6, 10, 6), 0.5 * 100 / 6, 1e-12);
}

// BellowsRollDeg must equal 90° minus the midpoint heading in degrees, modulo 360, with the
// midpoint taken along the shorter arc between the two bodies.
TEST(BusKinematics, BellowsLiesBetweenBodiesAcrossTheHalfTurn) {
    struct Case {
        // midDeg is the expected midpoint in degrees; 5.7296 is 0.1 rad.
        double rear, trailer, midDeg;
    } cases[] = {
        {0.2, 0.0, 5.729577951308232},
        {kPi - 0.05, -kPi + 0.05, 180}, // straddling +-pi: halfway is pi, not 0
        {-kPi + 0.02, kPi - 0.04, -180 - 0.5729577951308232},
        {7 * kPi + 0.1, -kPi + 0.1, 180 + 5.729577951308232}, // an unbounded rear-axle angle
    };
    for (const Case& c : cases) {
        double roll = BellowsRollDeg(c.rear, c.trailer);
        double expected = -c.midDeg + 90;
        EXPECT_NEAR(std::remainder(roll - expected, 360.0), 0, 1e-9) << c.rear << " " << c.trailer;
    }
}

// Each state moves tilt toward a limit, consistent with one degree per second. State 1 rises to 3
// and then becomes the held state 3, 2 returns to 0, and −1 goes to −3. State −2 returns from −3
// and has only reached −2 after one second.
TEST(BusKinematics, KneelAndNeedle) {
    double tilt = 0;
    int32_t state = 1;
    for (int i = 0; i < 300; ++i)
        KneelStep(tilt, state, 0.01);
    EXPECT_NEAR(tilt, 3, 1e-9);
    KneelStep(tilt, state, 0.01);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(tilt, 3);
    KneelStep(tilt, state, 5);
    EXPECT_EQ(tilt, 3); // held
    state = 2;
    KneelStep(tilt, state, 3.5);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(tilt, 0);
    state = -1;
    KneelStep(tilt, state, 4);
    EXPECT_EQ(state, -3);
    EXPECT_EQ(tilt, -3);
    state = -2;
    KneelStep(tilt, state, 1);
    EXPECT_EQ(state, -2);
    EXPECT_EQ(tilt, -2);

    // The needle stays at 0 up to 2.7 m/s and for negative speeds.
    EXPECT_EQ(SpeedometerDeg(2.7), 0);
    EXPECT_EQ(SpeedometerDeg(-5), 0);
    EXPECT_NEAR(SpeedometerDeg(20), 133.21, 1e-9);
}
