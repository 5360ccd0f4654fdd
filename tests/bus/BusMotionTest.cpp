// The demo buses driven frame by frame as the game drives them (Policz, then
// Rusz): the rules' edge cases, the articulated bus in turns and in reverse,
// a very long frame, a bus without a wheelbase, and the scene frames that a
// person sees, checked on absolute matrices.
#include "bus/BusDriveScript.h"
#include "bus/BusKinematics.h"
#include "bus/tbusz.h"
#include "platform/scene/Scene.h"
#include "shell/LogSysInfo.h"
#include "tests/bus/BusReferenceModel.h"
#include "tests/bus/LoadedBus.h"
#include "util/JsonWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

using namespace zw;
using zwtest::LoadedBus;

namespace {

// Folder names of the two demo buses: one rigid, one articulated.
const char* const kRigid = "Orvena City";
const char* const kArticulated = "Orvena Duo";

// Holds the road speed at v (the drive train itself has its own tests).
void Frame(tbusz& b, double v, double dt) {
    // Engine off, pedals released and automatic shifting off, so the drive train has no input of
    // its own; the gear follows the sign of v.
    b.Naped.EngineOn = false;
    b.Naped.Throttle = 0;
    b.Naped.Brake = 0;
    b.Naped.AutoShift = false;
    b.Naped.Gear = v < 0 ? -1 : v > 0 ? 1 : 0;
    b.Naped.Speed = float(v);
    b.Policz(dt);
    b.Rusz(dt);
}

// Joint to trailer axle on the ground, compared with TrailerLength.
double TrailerGap(const tbusz& b) {
    return std::hypot(b.JointPt.x - b.TrailerAxlePt.x, b.JointPt.y - b.TrailerAxlePt.y);
}

// Ground vector (x, y) as a scene direction.
Vec3 Ground(double angle) {
    // Ground y becomes scene z and scene y is up, so heading 0 is +x and π/2 is +z.
    return {float(std::cos(angle)), 0, float(std::sin(angle))};
}

void ExpectVec(const Vec3& got, const Vec3& want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// True when every entry of the matrix is finite.
bool Finite(const Mat4& m) {
    for (float f : m.m)
        if (!std::isfinite(f)) return false;
    return true;
}

// Figure numbers here run from 1 to 7 and map to masters[0..6]; any other number gives nullptr.
struct Figures : PassengerFigures {
    Figures() {
        for (auto& m : masters)
            m = MakeNode<SceneNode>("figure");
    }
    SceneNode* Figure(int n) const override {
        return n >= 1 && n <= 7 ? masters[size_t(n - 1)].get() : nullptr;
    }
    std::unique_ptr<SceneNode> masters[7];
};

} // namespace

// Each case loads a fresh demo bus at (40, −25), heading 37°, and runs its lambda on it, so no
// case sees another case's state.
TEST(BusMotion, EdgeCasesOfTheRules) {
    struct Case {
        const char* what;
        const char* model;
        std::function<void(tbusz&)> run;
    };
    const Case cases[] = {
        {"straight line: along the heading, the front axle a wheelbase ahead", kRigid,
         [](tbusz& b) {
             const double x0 = b.RearAxlePt.x, y0 = b.RearAxlePt.y, h = b.RearAxlePt.angle;
             double way = 0;
             for (int i = 0; i < 100; ++i) {
                 // 100 frames of 8 m/s·0.02 s is 16 m. The 0.05 tolerance leaves room for whatever
                 // Policz does to the speed.
                 Frame(b, 8, 0.02);
                 way += b.RearAxlePt.step;
             }
             EXPECT_NEAR(b.RearAxlePt.angle, h, 1e-12);
             EXPECT_NEAR(b.RearAxlePt.x, x0 + std::cos(h) * way, 1e-9);
             EXPECT_NEAR(b.RearAxlePt.y, y0 + std::sin(h) * way, 1e-9);
             EXPECT_NEAR(way, 16, 0.05);
             // The front axle sits 5.9 m from PosX, PosY, which follow the rear axle.
             EXPECT_NEAR(std::hypot(b.FrontAxlePt.x - b.PosX, b.FrontAxlePt.y - b.PosY), 5.9, 1e-9);
             EXPECT_NEAR(b.Heading, h * 180 / kPi, 1e-9);
         }},
        {"30 degrees at 10 m/s on 6 m turns 0.962 rad a second", kRigid,
         [](tbusz& b) {
             // Wheelbase 6, ratio 5 and steer 6 give 30° road wheels: tan 30°·10/6 ≈ 0.962 rad/s,
             // so 50 frames of 0.02 s turn about 0.962 rad.
             b.Wheelbase = 6;
             b.SteerRatio = 5.0;
             b.Steer = 6;
             const double h0 = b.RearAxlePt.angle;
             double expected = h0;
             for (int i = 0; i < 50; ++i) {
                 Frame(b, 10, 0.02);
                 // The expected heading uses the speed after each frame, so drift in Naped.Speed
                 // does not break the 1e-12 match.
                 expected += 0.02 * std::tan(kPi / 6) * b.Naped.Speed / 6;
             }
             EXPECT_NEAR(b.RearAxlePt.angle, expected, 1e-12);
             EXPECT_NEAR(b.RearAxlePt.angle - h0, 0.962, 0.002);
             EXPECT_NEAR(b.FrontAxlePt.angle, b.RearAxlePt.angle + kPi / 6, 1e-12);
         }},
        {"reversing counts on the odometer", kRigid,
         [](tbusz& b) {
             double way = 0;
             for (int i = 0; i < 100; ++i) {
                 Frame(b, -3, 0.02);
                 way += b.RearAxlePt.step;
             }
             // Nominally 6 m backwards; step is negative while reversing.
             EXPECT_LT(way, -5.9);
             // The odometer counts kilometres of way in either direction, so it gains −way·0.001.
             EXPECT_NEAR(b.Odometer, -way * 0.001, 1e-12);
             EXPECT_TRUE(b.CO->Visible() || b.NoFlares);
             // While reversing, the SW_CO_1 variant shows and SW_CO_0 hides.
             EXPECT_TRUE(b.MainLights[SW_CO_1]->Visible());
             EXPECT_FALSE(b.MainLights[SW_CO_0]->Visible());
         }},
        {"kneeling reaches 3 degrees after 3 s and holds", kRigid,
         [](tbusz& b) {
             // State 1 starts kneeling. 300 frames of 0.01 s reach the 3° limit, and the next
             // frame switches to the held state 3.
             b.KneelState = 1;
             for (int i = 0; i < 300; ++i)
                 Frame(b, 0, 0.01);
             EXPECT_NEAR(b.BodyNode->TurnAngle(), 3, 1e-4);
             Frame(b, 0, 0.01);
             EXPECT_EQ(b.KneelState, 3);
             EXPECT_EQ(b.BodyNode->TurnAngle(), 3.0f);
         }},
        {"hazard blinks both sides in the same phase", kRigid,
         [](tbusz& b) {
             // Indicator 3 is the hazard. Each Migaj flips BlinkPhase, starting from true. All ten
             // indicator sprites, both dashboard arrows and the _1 variants follow the phase, and
             // the _0 variants show the opposite.
             b.Indicator = 3;
             for (bool phase : {true, false, true}) {
                 b.Migaj();
                 EXPECT_EQ(b.BlinkPhase, phase);
                 for (size_t i = 1; i <= 10; ++i)
                     EXPECT_EQ(b.Indicators[i]->Visible(), phase) << i;
                 EXPECT_EQ(b.MainLights[SW_IR_1]->Visible(), phase);
                 EXPECT_EQ(b.MainLights[SW_IL_1]->Visible(), phase);
                 EXPECT_EQ(b.MainLights[SW_IR_0]->Visible(), !phase);
                 EXPECT_EQ(b.MainLights[SW_IL_0]->Visible(), !phase);
                 EXPECT_EQ(b.Pulpit.RightArrowLamp, phase);
                 EXPECT_EQ(b.Pulpit.LeftArrowLamp, phase);
             }
             // Off again: everything dark, the arrows too.
             b.Indicator = 0;
             b.Migaj();
             EXPECT_FALSE(b.BlinkPhase);
             for (size_t i = 1; i <= 10; ++i)
                 EXPECT_FALSE(b.Indicators[i]->Visible());
             EXPECT_FALSE(b.Pulpit.IndicatorLamp || b.Pulpit.RightArrowLamp || b.Pulpit.LeftArrowLamp);
         }},
        {"the right indicator leaves the left side dark", kRigid,
         [](tbusz& b) {
             // Indicators 1 to 5 are the right side and 6 to 10 the left. Switching from 2 to 1
             // mid-blink costs one dark phase before the right side lights.
             b.Indicator = 2;
             b.Migaj(); // left lit
             b.Indicator = 1;
             b.Migaj(); // phase goes dark
             b.Migaj(); // right lit
             EXPECT_TRUE(b.BlinkPhase);
             for (size_t i = 1; i <= 5; ++i)
                 EXPECT_TRUE(b.Indicators[i]->Visible());
             for (size_t i = 6; i <= 10; ++i)
                 EXPECT_FALSE(b.Indicators[i]->Visible());
             EXPECT_TRUE(b.Pulpit.RightArrowLamp);
             EXPECT_FALSE(b.Pulpit.LeftArrowLamp);
         }},
        {"without flares the lamp sprites stay dark while the model's lights switch", kArticulated,
         [](tbusz& b) {
             // The articulated demo bus has no flares. Its sprites stay hidden while the main and
             // trailer light variants still switch, with the reverse lamps lit by the −1 m/s
             // frame.
             ASSERT_TRUE(b.NoFlares);
             b.Indicator = 1;
             b.Migaj();
             b.BrakeLights = true;
             b.PrzelaczSwiatla();
             Frame(b, -1, 0.02);
             for (SpriteNode* s : b.AllLamps())
                 EXPECT_FALSE(s->VisibleInTree() && s->Visible());
             EXPECT_TRUE(b.MainLights[SW_IR_1]->Visible());
             EXPECT_TRUE(b.TrailerLights[SW_IR_1]->Visible());
             EXPECT_TRUE(b.MainLights[SW_S_1]->Visible());
             EXPECT_TRUE(b.TrailerLights[SW_S_1]->Visible());
             EXPECT_TRUE(b.TrailerLights[SW_CO_1]->Visible());
             EXPECT_TRUE(b.MainLights[SW_R_1]->Visible());
             EXPECT_TRUE(b.TrailerLights[SW_R_1]->Visible());
             EXPECT_TRUE(b.Pulpit.HeadlightLamp);
         }},
        {"speedometer needle rests at 2.7 m/s and stands at 133.2 degrees at 20", kRigid,
         [](tbusz& b) {
             // A tiny dt keeps the speed where Frame set it. The needle reads 0 at 2.7 m/s and
             // about 133.2° at 20 m/s, as SpeedometerDeg does.
             ASSERT_TRUE(b.Dashboard3D);
             Frame(b, 2.7, 1e-6);
             EXPECT_NEAR(b.Pulpit.Gauges[1].Value, 0, 1e-3);
             Frame(b, 20, 1e-6);
             EXPECT_NEAR(b.Pulpit.Gauges[1].Value, 133.2, 0.02);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedBus bus(c.model, "Plofmar", 40, -25, 37);
        c.run(*bus);
    }
}

TEST(BusMotion, SeatedPassengersFollowTheCountWithinTheSeats) {
    // The demo description is read with the game folder as both working directory and app
    // directory.
    std::filesystem::current_path(ZW_GAME_DIR);
    zw::SetAppDir(ZW_GAME_DIR);
    Figures figures;
    // The seats hold figures only when the game hands the bus its passengers
    // before the description is read.
    zw::SceneNode scene, glass;
    zw::tzdlogger log(zwtest::BusTestLog());
    log.Clear();
    tbusz b;
    b.SceneParent = &scene;
    b.GlassRoot = &glass;
    b.Log = &log;
    b.Init();
    b.ShowPassengers = true;
    b.PassengerSource = &figures;
    b.Dashboard3D = true;
    b.WczytajOpis(kRigid, "Plofmar");
    // used counts seats that have both the flag and a figure node, and the demo bus has more than
    // 30 of them.
    int used = 0;
    for (size_t i = 1; i < b.Seats.size(); ++i)
        used += b.Seats[i].Used && b.Seats[i].Proxy;
    ASSERT_GT(used, 30);
    auto shownSeats = [&] {
        int n = 0;
        for (size_t i = 1; i < b.Seats.size(); ++i)
            if (b.Seats[i].Used && b.Seats[i].Proxy->Visible()) ++n;
        return n;
    };
    // PokazPasazerow(n) shows seat i exactly when i ≤ n. Counts beyond the capacity show all used
    // seats, zero or negative counts show none, and ShowPassengers off hides all.
    b.PokazPasazerow(0);
    EXPECT_EQ(shownSeats(), 0);
    b.PokazPasazerow(b.Capacity);
    EXPECT_EQ(shownSeats(), used);
    b.PokazPasazerow(12);
    for (size_t i = 1; i < b.Seats.size(); ++i)
        if (b.Seats[i].Used) {
            EXPECT_EQ(b.Seats[i].Proxy->Visible(), i <= 12) << i;
        }
    b.PokazPasazerow(b.Capacity + 60); // more on board than seats
    EXPECT_EQ(shownSeats(), used);
    b.PokazPasazerow(-3);
    EXPECT_EQ(shownSeats(), 0);
    b.ShowPassengers = false;
    b.PokazPasazerow(b.Capacity);
    EXPECT_EQ(shownSeats(), 0);
}

TEST(BusMotion, ArticulatedBusThroughANinetyDegreeTurnKeepsItsTrailer) {
    LoadedBus bus(kArticulated, "Plofmar", 10, 10, 180);
    tbusz& b = *bus;
    const double h0 = b.RearAxlePt.angle;
    double worst = 0;
    for (int i = 0; i < 120; ++i)
        Frame(b, 5, 1.0 / 60); // straighten the trailer first
    b.Steer = 8;
    while (b.RearAxlePt.angle - h0 < kPi / 2) {
        Frame(b, 5, 1.0 / 60);
        worst = std::max(worst, std::fabs(TrailerGap(b) - b.TrailerLength));
    }
    b.Steer = 0;
    // 600 frames at 1/60 s is ten seconds, 50 m straight, for the trailer to line up again.
    for (int i = 0; i < 600; ++i) {
        Frame(b, 5, 1.0 / 60);
        worst = std::max(worst, std::fabs(TrailerGap(b) - b.TrailerLength));
    }
    EXPECT_LT(worst, 0.03);
    EXPECT_NEAR(WrapPi(b.TrailerAxlePt.angle - b.RearAxlePt.angle), 0, 0.01);
    // The trailer root sits on its axle and points along it, at the joint.
    const Mat4& t = b.TrailerRoot->AbsoluteMatrix();
    // The origin's x and z must be the trailer axle. Its y is taken from the matrix itself, so
    // height is not checked.
    ExpectVec(t.Origin(), {float(b.TrailerAxlePt.x), t.Origin().y, float(b.TrailerAxlePt.y)}, 1e-3f,
              "trailer at its axle");
    ExpectVec(Normalized(t.Column(0)), Ground(b.TrailerAxlePt.angle), 1e-4f, "trailer forward");
}

TEST(BusMotion, ReversingAfterALongStraightKeepsTheTrailerBehindTheJoint) {
    // The demo's start heading: the worst case of the trailer rule's quotient.
    LoadedBus bus(kArticulated, "Plofmar", 0, 0, 180);
    tbusz& b = *bus;
    for (int i = 0; i < 2000; ++i)
        Frame(b, 10, 0.01); // 200 m
    // 800 frames of −2 m/s·0.01 s take the bus 16 m back after 200 m forward along −x, which puts
    // PosX near −184.
    for (int i = 0; i < 800; ++i) {
        Frame(b, -2, 0.01);
        ASSERT_NEAR(TrailerGap(b), b.TrailerLength, 0.03) << "frame " << i;
    }
    EXPECT_NEAR(WrapPi(b.TrailerAxlePt.angle - b.RearAxlePt.angle), 0, 0.01);
    EXPECT_NEAR(b.PosX, -200 + 16, 0.5);
}

// A 3 s frame at 8 m/s covers 24 m in one step. Afterwards the gap must be exact and then stay
// within 5 cm for 300 frames, and no scene node may hold a non-finite matrix.
TEST(BusMotion, OneThreeSecondFrameInACurveLosesNothing) {
    LoadedBus bus(kArticulated, "Plofmar", 0, 0, 90);
    tbusz& b = *bus;
    b.Steer = 7;
    for (int i = 0; i < 60; ++i)
        Frame(b, 8, 0.016);
    Frame(b, 8, 3.0);
    EXPECT_NEAR(TrailerGap(b), b.TrailerLength, 1e-9);
    for (int i = 0; i < 300; ++i) {
        Frame(b, 8, 0.016);
        ASSERT_NEAR(TrailerGap(b), b.TrailerLength, 0.05) << "frame " << i;
    }
    for (SceneNode* n : {b.BusRoot, b.TrailerRoot, b.BellowsRoot, b.BodyNode, b.TrailerBody})
        EXPECT_TRUE(Finite(n->AbsoluteMatrix())) << n->Name();
}

TEST(BusMotion, BusWithoutWheelbaseStandsAndDrivesStraight) {
    LoadedBus bus("NoWheelbase", "", 5, 6, 30, std::string(ZW_TEST_DIR) + "/bus/fixtures");
    tbusz& b = *bus;
    ASSERT_EQ(b.Wheelbase, 0);
    ASSERT_TRUE(b.Articulated);
    // Roll factor and steer are non-zero, so the lean is computed, yet with no wheelbase Tilt must
    // stay 0.
    b.BodyRollFactor = 0.4;
    b.Steer = 5;
    Frame(b, 0, 0.02); // standing: the body must not vanish
    for (SceneNode* n : {b.BusRoot, b.TrailerRoot, b.BellowsRoot, b.BodyNode})
        EXPECT_TRUE(Finite(n->AbsoluteMatrix())) << n->Name();
    EXPECT_EQ(b.Tilt, 0);
    for (int i = 0; i < 50; ++i)
        Frame(b, 4, 0.02);
    // 50 frames of 4 m/s·0.02 s is 4 m straight along 30°, so PosX ≈ 5 + 3.464.
    EXPECT_DOUBLE_EQ(b.RearAxlePt.angle, 30 * kPi / 180);
    EXPECT_DOUBLE_EQ(b.JointPt.angle, b.RearAxlePt.angle);
    EXPECT_EQ(b.Tilt, 0);
    EXPECT_NEAR(b.PosX, 5 + std::cos(kPi / 6) * 4, 0.01);
    EXPECT_NEAR(TrailerGap(b), b.TrailerLength, 0.03);
    EXPECT_TRUE(Finite(b.BodyNode->AbsoluteMatrix()));
}

TEST(BusMotion, SceneFramesMatchTheHeadingOnAbsoluteMatrices) {
    // Six headings, including a negative one and ones past 180. After one slow frame the scene
    // matrices must match the ground state.
    for (double heading : {0.0, 37.0, 90.0, 180.0, 250.0, -135.0}) {
        SCOPED_TRACE(heading);
        LoadedBus bus(kArticulated, "Plofmar", -30, 12, heading);
        tbusz& b = *bus;
        b.BodyRollFactor = 0.5;
        Frame(b, 0.5, 0.02);
        const double a = b.RearAxlePt.angle;
        const Mat4& root = b.BusRoot->AbsoluteMatrix();
        // BusRoot has its origin at the rear axle (ground y in scene z), its x axis forward and
        // its z axis up.
        ExpectVec(root.Origin(), {float(b.PosX), 0, float(b.PosY)}, 1e-3f, "bus root at the rear axle");
        ExpectVec(Normalized(root.Column(0)), Ground(a), 1e-5f, "bus forward");
        ExpectVec(Normalized(root.Column(2)), {0, 1, 0}, 1e-5f, "bus up");
        // Body frame: x is the bus's right, which is the world's right of the
        // way the bus faces (forward x up), y forward, z up.
        const Mat4& body = b.BodyNode->AbsoluteMatrix();
        // Right is forward × up. At heading 0 that is (1,0,0)×(0,1,0) = (0,0,1), scene +z.
        const Vec3 fwd = Ground(a), right = Cross(fwd, Vec3{0, 1, 0});
        ExpectVec(Normalized(body.Column(0)), right, 1e-4f, "body right");
        ExpectVec(Normalized(body.Column(1)), fwd, 1e-4f, "body forward");
        ExpectVec(Normalized(body.Column(2)), {0, 1, 0}, 1e-4f, "body up");
        // A front lamp (ahead of the front axle) lands ahead of the bus.
        const Vec3 lamp = b.BodyNode->LocalToWorld({0, 8, 1});
        EXPECT_NEAR(lamp.x, b.PosX + 8 * std::cos(a), 1e-3);
        EXPECT_NEAR(lamp.z, b.PosY + 8 * std::sin(a), 1e-3);
        // The bellows lies between the two bodies, across the half turn too.
        const double mid = a + WrapPi(b.TrailerAxlePt.angle - a) / 2;
        const Mat4& bel = b.BellowsRoot->AbsoluteMatrix();
        ExpectVec(Normalized(bel.Column(0)), Ground(mid - kPi / 2), 1e-4f, "bellows");
        ExpectVec(bel.Origin(), {float(b.JointPt.x), bel.Origin().y, float(b.JointPt.y)}, 1e-3f,
                  "bellows at the joint");
    }
}

TEST(BusMotion, BodyLeansOutOfTheCurveAndWheelsSteerAndSpin) {
    LoadedBus bus(kRigid, "Plofmar", 0, 0, 0);
    tbusz& b = *bus;
    b.BodyRollFactor = 0.5;
    for (double steer : {6.0, -6.0}) {
        b.Steer = steer;
        Frame(b, 8, 0.02);
        const double a = b.RearAxlePt.angle;
        const Vec3 right = Cross(Ground(a), Vec3{0, 1, 0});
        const Vec3 up = Normalized(b.BodyNode->AbsoluteMatrix().Column(2));
        // A right turn (positive steer) leans the roof to the left, and back.
        EXPECT_LT(Dot(up, right) * float(steer > 0 ? 1 : -1), -0.01f) << steer;
        // q is sin(δ)·v²/L at 8 m/s (64 = 8²), scaled by the 0.5 roll factor. For example, δ = 30°
        // on 5.9 m gives q ≈ 5.42 and a Tilt near −2.71.
        const double q = std::sin(RoadWheelAngle(steer, b.SteerRatio)) * 64 / b.Wheelbase;
        EXPECT_NEAR(b.Tilt, -q * 0.5, 0.1);
        // Front wheels point where the road wheels turn: right of the heading for positive steer.
        const Vec3 wheelFwd = Normalized(b.WheelFrontLeft->AbsoluteMatrix().Column(0));
        // atan2(z, x) reads the ground angle back from the scene direction.
        EXPECT_NEAR(std::atan2(wheelFwd.z, wheelFwd.x), a + RoadWheelAngle(steer, b.SteerRatio), 1e-3);
    }
    // Wheels turn by the way over the wheel radius.
    const Vec3 before = b.Tread[2][0]->AbsoluteMatrix().Column(0);
    b.Steer = 0;
    Frame(b, 1, 0.1);
    const double spun = b.RearAxlePt.step / b.Naped.WheelRadius;
    const Vec3 after = b.Tread[2][0]->AbsoluteMatrix().Column(0);
    // clamp keeps acos defined when float rounding pushes the dot product past ±1.
    EXPECT_NEAR(std::acos(std::clamp(Dot(Normalized(before), Normalized(after)), -1.0f, 1.0f)), spun, 2e-3);
    // The steering wheel turns 40 degrees per steering unit.
    b.Steer = 2;
    Frame(b, 0, 0.01);
    SceneNode* wheel = b.Wheel3D ? static_cast<SceneNode*>(b.SteeringWheel3D) : b.SteeringWheelFlat;
    EXPECT_FLOAT_EQ(wheel->RollAngle(), -80);
}

// A scripted drive of each demo bus agrees with the independent model of the
// ground motion to a micrometre, frame by frame.
TEST(BusMotion, ScriptedDriveAgreesWithTheIndependentModel) {
    // The same city script drives both demo buses.
    std::ifstream in(std::string(ZW_TEST_DIR) + "/bus/fixtures/drive_city.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* model : {kRigid, kArticulated}) {
        SCOPED_TRACE(model);
        LoadedBus bus(model, "Plofmar", 120, -40, 180);
        tbusz& b = *bus;
        b.BodyRollFactor = 0.3;
        zwtest::RefBus ref;
        ref.L = b.Wheelbase;
        ref.L2 = b.JointOffset;
        ref.L1 = b.TrailerLength;
        ref.articulated = b.Articulated;
        // The reference starts at the bus's pose; 180° is π.
        ref.Start(120, -40, kPi);
        BusDriver driver(b, ReadDriveScript(text, "drive_city.txt"), "drive_city.txt");
        const double dt = 1.0 / 60;
        double worst = 0, odometer = 0, maxSpeed = 0, minSpeed = 0;
        while (driver.Time() < driver.EndTime()) {
            driver.Frame(dt);
            // The reference gets its road-wheel angle from the steering input the bus actually
            // used, clamped to ±89° as RoadWheelAngle clamps, and the bus's own way and speed, so
            // only the geometry is compared.
            const double deg = std::clamp(b.PoliczInputs.Steer * b.SteerRatio, -89.0, 89.0);
            ref.Step(b.RearAxlePt.step, b.Naped.Speed, dt, deg * kPi / 180);
            auto off = [](const zdXY& p, zwtest::Pt q) { return std::hypot(p.x - q.real(), p.y - q.imag()); };
            worst = std::max({worst, off(b.RearAxlePt, ref.rear), off(b.FrontAxlePt, ref.front)});
            if (b.Articulated)
                worst = std::max({worst, off(b.JointPt, ref.joint), off(b.TrailerAxlePt, ref.trailer)});
            // Kilometres from the absolute way, as in the reversing case.
            odometer += std::fabs(b.RearAxlePt.step) * 0.001;
            maxSpeed = std::max(maxSpeed, double(b.Naped.Speed));
            minSpeed = std::min(minSpeed, double(b.Naped.Speed));
        }
        EXPECT_LT(worst, 1e-6);
        EXPECT_NEAR(b.Odometer, odometer, 1e-9);
        EXPECT_GT(maxSpeed, 5); // the script really drives
        EXPECT_LT(minSpeed, -0.5);
        // The script ends with the hazard on.
        EXPECT_EQ(b.Indicator, 3);
        EXPECT_NEAR(b.Heading, b.RearAxlePt.angle * 180 / kPi, 1e-9);
    }
}

// Policz and Rusz are the frame loop's: once warm they allocate nothing.
TEST(BusMotion, FramesAllocateNothing) {
    // Only builds that count heap allocations can compare totals.
    if (!HeapCounting()) GTEST_SKIP() << "allocations are not counted in this build";
    LoadedBus bus(kArticulated, "Plofmar", 0, 0, 180);
    tbusz& b = *bus;
    ASSERT_TRUE(b.Dashboard3D);
    b.Steer = 5;
    b.Indicator = 3;
    // Ten warm-up frames let anything allocated on first use happen before counting starts.
    for (int i = 0; i < 10; ++i)
        Frame(b, 6, 0.016), b.Migaj();
    const uint64_t before = HeapAllocationTotal();
    // 250 frames forward and 250 back, blinking every 30th frame, must leave the allocation total
    // unchanged.
    for (int i = 0; i < 500; ++i) {
        Frame(b, i < 250 ? 6 : -2, 0.016);
        if (i % 30 == 0) b.Migaj();
    }
    EXPECT_EQ(HeapAllocationTotal(), before);
}

TEST(BusMotion, SteeringPastNinetyDegreesIsLoggedAndStillTurnsTheRightWay) {
    LoadedBus bus("WideSteer", "", 0, 0, 0, std::string(ZW_TEST_DIR) + "/bus/fixtures");
    tbusz& b = *bus;
    // The fixture's ratio is 9.5, and the load log reports 95.0 degrees of steering. The road
    // wheels stop at ±89° while still turning toward the sign of the steer.
    ASSERT_DOUBLE_EQ(b.SteerRatio, 9.5);
    std::ifstream in(zwtest::BusTestLog(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The log line ends in CR LF.
    EXPECT_NE(log.find("steering reaches 95.0 degrees; the road wheels stop at 89\r\n"), std::string::npos)
        << log;
    for (double steer : {10.0, -10.0}) {
        const double h = b.RearAxlePt.angle;
        b.Steer = steer;
        Frame(b, 2, 0.01);
        // The heading change has the same sign as the steer.
        EXPECT_GT((b.RearAxlePt.angle - h) * steer, 0) << steer; // right for positive steer
        EXPECT_NEAR(b.FrontAxlePt.angle - b.RearAxlePt.angle, (steer > 0 ? 89 : -89) * kPi / 180, 1e-12);
    }
}

namespace {
// The number after "key": in JSON text (the first one), NaN when missing.
double JsonNumber(const std::string& text, const std::string& key, size_t from = 0) {
    // Searches for "key": from position from and returns NaN when it is missing. NaN never
    // compares equal, so a missing key fails the EXPECT_EQ checks below.
    size_t at = text.find("\"" + key + "\":", from);
    if (at == std::string::npos) return std::nan("");
    // Skips the key plus its two quotes and the colon.
    return std::strtod(text.c_str() + at + key.size() + 3, nullptr);
}
} // namespace

TEST(BusMotion, TraceAndDumpCarryTheMotionInRoundTripPrecision) {
    // Exact equality with the fields shows that trace and dump print doubles in round-trip
    // precision. JsonNumber is started past an object's name so x, angle or step is taken from
    // that object.
    LoadedBus bus(kArticulated, "Plofmar", 3.25, -7.5, 180);
    tbusz& b = *bus;
    b.Steer = 3;
    b.KneelState = 0;
    for (int i = 0; i < 30; ++i)
        Frame(b, 4, 1.0 / 60);
    JsonWriter w;
    w.BeginObject();
    b.MotionTraceFields(w);
    w.EndObject();
    const std::string& t = w.Text();
    // Position 1, right after the opening brace: the "pre" object comes first and starts with
    // Steer.
    EXPECT_EQ(t.find("\"pre\":{\"Steer\":3,"), 1u) << t.substr(0, 200);
    EXPECT_EQ(JsonNumber(t, "PosX"), b.PosX);
    EXPECT_EQ(JsonNumber(t, "Heading"), b.Heading);
    EXPECT_EQ(JsonNumber(t, "x", t.find("\"TrailerAxlePt\"")), b.TrailerAxlePt.x);
    EXPECT_EQ(JsonNumber(t, "angle", t.find("\"JointPt\"")), b.JointPt.angle);
    EXPECT_EQ(JsonNumber(t, "step", t.find("\"RearAxlePt\"")), b.RearAxlePt.step);
    EXPECT_EQ(JsonNumber(t, "Tilt"), b.Tilt);
    for (const char* key :
         {"\"Speed\":", "\"Accel\":", "\"RPM\":", "\"Torque\":", "\"Gear\":", "\"FrontAxlePt\":{",
          "\"PrevJointX\":", "\"TrailerY\":", "\"Odometer\":", "\"KneelState\":", "\"Indicator\":",
          "\"BlinkPhase\":", "\"BrakeLights\":", "\"TrailerRoot\":{\"pos\":[", "\"BellowsRoot\":{",
          "\"BodyNode\":{\"pos\":["})
        EXPECT_NE(t.find(key), std::string::npos) << key;
    // The body's x axis in the trace is the bus's right (heading 180: world +X is behind, right is -Z).
    const size_t body = t.find("\"BodyNode\"");
    const size_t xAxis = t.find("\"x\":[", body);
    // The first number of the body's x axis is right's scene x, −sin of the heading, which is
    // about 0 at 180°.
    EXPECT_NEAR(std::strtod(t.c_str() + xAxis + 5, nullptr), -std::sin(b.RearAxlePt.angle), 1e-5);

    w.Clear();
    w.BeginObject();
    b.DumpState(w);
    w.EndObject();
    const std::string& d = w.Text();
    EXPECT_EQ(JsonNumber(d, "y", d.find("\"TrailerAxlePt\"")), b.TrailerAxlePt.y);
    EXPECT_EQ(JsonNumber(d, "TrailerX"), b.TrailerX);
    EXPECT_EQ(JsonNumber(d, "PrevJointY"), b.PrevJointY);
}

// A bus whose description could not be read, or that was never assembled,
// still takes every frame step: absent nodes are passed over.
TEST(BusMotion, AFailedLoadLeavesABusThatStillTakesItsFrames) {
    std::filesystem::current_path(ZW_GAME_DIR);
    zw::SetAppDir(ZW_GAME_DIR);
    zw::SceneNode scene, glass;
    zw::tzdlogger log(zwtest::BusTestLog());
    log.Clear();
    // loaded runs Init and then fails its description, while bare is never initialised. Both get
    // the articulated, bellows and rear-steer flags and the hazard, so the frame, light and
    // passenger calls meet absent nodes.
    tbusz loaded, bare;
    loaded.SceneParent = &scene;
    loaded.GlassRoot = &glass;
    loaded.Log = &log;
    loaded.Init();
    loaded.ShowPassengers = true;
    // The unknown folder makes WczytajOpis throw.
    EXPECT_ANY_THROW(loaded.WczytajOpis("No Such Bus", "Plofmar"));
    for (tbusz* b : {&loaded, &bare}) {
        b->Articulated = b->HasBellows = b->RearAxleSteers = true;
        b->Indicator = 3;
        b->Steer = 4;
        EXPECT_NO_THROW({
            for (int i = 0; i < 20; ++i) {
                Frame(*b, 3, 0.02);
                b->Migaj();
                b->PrzelaczSwiatla();
                b->PokazPasazerow(i);
            }
        });
        // Positions must still be finite after the 20 frames.
        EXPECT_TRUE(std::isfinite(b->PosX) && std::isfinite(b->TrailerX));
    }
}

TEST(BusMotion, AnAngleRunUpOverManyTurnsPlacesTheBusAsItsFirstTurnDid) {
    LoadedBus bus(kRigid, "Plofmar", 0, 0, 33);
    tbusz& b = *bus;
    // One standing frame gives the reference matrix.
    Frame(b, 0, 0.01);
    const Mat4 first = b.BodyNode->AbsoluteMatrix();
    b.RearAxlePt.angle += 2 * kPi * 3000; // three thousand laps
    // Only Rusz runs, so the body matrix is rebuilt from the run-up angle alone.
    b.Rusz(0.01);
    const Mat4& later = b.BodyNode->AbsoluteMatrix();
    // 6000π ≈ 18850 rad, and floats near that are spaced about 0.002 apart, far coarser than the
    // 1e-5 tolerance. The check fails unless the angle is reduced before it reaches float.
    for (int c = 0; c < 3; ++c)
        ExpectVec(later.Column(c), first.Column(c), 1e-5f, "axis");
}
