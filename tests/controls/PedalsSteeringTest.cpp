// Keyboard mode: pedals, steering with its return, indicators and their
// cancel, the HUD needles, and the one snapshot of the keys per frame.
#include "DriverFixture.h"

#include "platform/window/VirtualKeys.h"
#include "shell/LogSysInfo.h"

using namespace zw;
using zwtest::DriverTest;

namespace {
using PedalsTest = DriverTest;
using SteeringTest = DriverTest;
using IndicatorTest = DriverTest;
using SnapshotTest = DriverTest;
} // namespace

// Each row sets the starting pedals, holds its keys for some frames and checks throttle, brake and
// lights. The accelerator alone climbs one unit per second, so 25 frames of 0.02 s give 0.5.
TEST_F(PedalsTest, AcceleratorBrakeAndRelease) {
    struct Case {
        const char* what;
        bool accel, brake;
        float startThrottle;
        int frames;
        float throttle, brakeValue;
    } cases[] = {
        // AccPedalSens 10: one unit per second.
        {"accelerator alone", true, false, 0.0f, 25, 0.5f, 0.0f},
        {"accelerator stops at 1", true, false, 0.9f, 20, 1.0f, 0.0f},
        // The brake takes back deltaTime: (10 / 10 - 1) * dt = nothing.
        {"accelerator with brake", true, true, 0.4f, 10, 0.4f, 0.0f},
        {"brake with the pedal up", false, true, 0.0f, 1, 0.0f, 1.0f},
        {"release decays", false, false, 1.0f, 10, 0.59873694f, 0.0f},
        // Braking off a nearly released pedal stops at 0, never below.
        {"brake takes the last of the pedal", false, true, 0.01f, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.Naped.Throttle = c.startThrottle;
        bus.Naped.Brake = 0;
        Key(act::Accelerator, c.accel);
        Key(act::Brake, c.brake);
        Frames(c.frames);
        // The release row keeps 0.95 of the throttle each frame: 0.95^10 = 0.59873694.
        EXPECT_NEAR(bus.Naped.Throttle, c.throttle, 1e-4);
        EXPECT_FLOAT_EQ(bus.Naped.Brake, c.brakeValue);
        // The brake lights are on exactly when the brake key is held.
        EXPECT_EQ(bus.BrakeLights, c.brake);
        // Both keys go up and one frame runs, so the next row starts from rest.
        Key(act::Accelerator, false);
        Key(act::Brake, false);
        Frame();
    }
}

// The brake key sets BrakeKeyUsed while held. Its release zeroes the brake, clears the flag and
// plays the 0.3 s air sound once; after 30 and then 35 frames it is not playing, so it was not
// restarted.
TEST_F(PedalsTest, ReleasingTheBrakeKeyLetsTheAirOutOnce) {
    Key(act::Brake, true);
    Frames(3);
    EXPECT_TRUE(d.BrakeKeyUsed);
    Key(act::Brake, false);
    Frame();
    EXPECT_FLOAT_EQ(bus.Naped.Brake, 0);
    EXPECT_FALSE(d.BrakeKeyUsed);
    EXPECT_TRUE(Playing(sounds.Pff));
    Frames(30); // the sample is 0.3 s long
    EXPECT_FALSE(Playing(sounds.Pff));
    Frames(5);
    EXPECT_FALSE(Playing(sounds.Pff));
}

// With door 1 open the accelerator gives no throttle and the door brake holds 1.01. Clearing
// DoorBrake lets throttle rise, and KneelState 3 blocks it again.
TEST_F(PedalsTest, AcceleratorDoesNothingWithADoorOpenOrKneeling) {
    OpenDoor(1);
    Key(act::Accelerator, true);
    Frames(10);
    EXPECT_FLOAT_EQ(bus.Naped.Throttle, 0);
    EXPECT_FLOAT_EQ(bus.Naped.Brake, 1.01f); // the door brake
    bus.DoorBrake = false;
    Frames(10);
    EXPECT_GT(bus.Naped.Throttle, 0);
    bus.Naped.Throttle = 0;
    bus.KneelState = 3;
    Frames(10);
    EXPECT_FLOAT_EQ(bus.Naped.Throttle, 0);
}

// The keys steer 6 × sens / 10 units per second, so 10 frames from 0 give -1.2. Steering back
// towards centre runs twice as fast: 5 - 12 × 0.2 = 2.6. Centring at 8 m/s takes 0.18 a frame, 3 →
// 1.2, and only moves while rolling with the setting on. With no key, values under 0.7 snap to 0
// (0.7 itself stays), and a fast return stops at 0 instead of crossing it.
TEST_F(SteeringTest, RatesReturnClampAndSnap) {
    struct Case {
        const char* what;
        int sens;
        double start;
        int action; // 0: no steering key
        double speed;
        bool autoCentre;
        int frames;
        double steer;
    } cases[] = {
        // 6 * 10 / 10 = 6 units per second.
        {"left from straight", 10, 0, act::SteerLeft, 0, false, 10, -1.2},
        {"back from +5 twice as fast", 10, 5, act::SteerLeft, 0, false, 10, 2.6},
        {"clamped at -10", 10, -9.9, act::SteerLeft, 0, false, 10, -10},
        {"clamped at +10", 10, 9.9, act::SteerRight, 0, false, 10, 10},
        {"sensitivity 0: the keys do nothing", 0, 3, act::SteerLeft, 0, false, 10, 3},
        {"sensitivity 0: the wheel still centres", 0, 3, 0, 8, true, 10, 3 - 10 * 0.02 * 9},
        {"centring at a standstill does nothing", 10, 3, 0, 0, true, 10, 3},
        {"no centring without the setting", 10, 3, 0, 8, false, 10, 3},
        {"inside 0.7 snaps to 0", 10, 0.69, 0, 0, false, 1, 0},
        {"a fast return stops at 0", 10, 1.0, 0, 80, true, 1, 0},
        {"at 0.7 stays", 10, 0.7, 0, 0, false, 1, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.Game.SteeringWheelSens = c.sens;
        settings.Game.WheelAutoCenter = c.autoCentre;
        // Every row starts from its own steer and speed, not from the previous row's end.
        bus.Steer = c.start;
        bus.Naped.Speed = float(c.speed);
        if (c.action) Key(c.action, true);
        Frames(c.frames);
        EXPECT_NEAR(bus.Steer, c.steer, 1e-6);
        if (c.action) Key(c.action, false);
    }
}

// With the modifier held the accelerator and steer keys move neither pedal nor wheel, and rolling
// at 1 m/s keeps the steer key from kneeling.
TEST_F(SteeringTest, ModifierHeldLeavesPedalsAndSteeringAlone) {
    bus.Naped.Speed = 1; // no kneeling while rolling
    Key(act::Modifier, true);
    Key(act::Accelerator, true);
    Key(act::SteerLeft, true);
    Frames(10);
    EXPECT_FLOAT_EQ(bus.Naped.Throttle, 0);
    EXPECT_DOUBLE_EQ(bus.Steer, 0);
    EXPECT_EQ(bus.KneelState, 0);
}

TEST_F(IndicatorTest, SteeringOutAndBackCancelsOnce) {
    settings.Game.BlinkerAutoOff = true;
    // IndicatorCancelled starts true, so the wheel must first go out before a cancel can happen.
    ASSERT_TRUE(d.IndicatorCancelled); // a new game: the turn's first movement cancels nothing
    Key(act::LeftIndicator, true);
    Frame();
    Key(act::LeftIndicator, false);
    EXPECT_EQ(bus.Indicator, 2);
    EXPECT_DOUBLE_EQ(blinkTimer, 0);
    Key(act::SteerLeft, true);
    Frame();
    EXPECT_EQ(bus.Indicator, 2);
    // At 6 units a second, 25 frames of left steering reach 25 × 0.02 × 6 = 3, i.e. -3.
    Frames(24); // -3
    Key(act::SteerLeft, false);
    EXPECT_EQ(bus.Indicator, 2);
    Key(act::SteerRight, true);
    Frames(14); // back inside -1.5
    EXPECT_EQ(bus.Indicator, 0);
    EXPECT_TRUE(d.IndicatorCancelled);
    EXPECT_EQ(Picture(rig().hud_ki), "ki_0");
    // Switched on again while still inside: the wheel must go out first.
    Key(act::SteerRight, false);
    Key(act::RightIndicator, true);
    Frame();
    Key(act::RightIndicator, false);
    // The wheel starts at 1, already inside, and 3 frames of left steering do not take it out, so
    // the right indicator (1) stays on.
    bus.Steer = 1;
    Key(act::SteerLeft, true);
    Frames(3);
    EXPECT_EQ(bus.Indicator, 1);
}

// In both rounds the wheel turns back from 3 at 12 units a second for 40 frames, then centres at 5
// m/s to 0. Neither a left indicator with auto-off clear nor the hazard with it set is cancelled.
TEST_F(IndicatorTest, HazardAndSettingOffAreNeverCancelled) {
    for (bool autoOff : {false, true}) {
        SCOPED_TRACE(autoOff);
        settings.Game.BlinkerAutoOff = autoOff;
        d.IndicatorCancelled = false;
        bus.Indicator = autoOff ? 3 : 2;
        bus.Steer = 3;
        Key(act::SteerLeft, true);
        Frames(40);
        Key(act::SteerLeft, false);
        settings.Game.WheelAutoCenter = true;
        bus.Naped.Speed = 5;
        Frames(60); // centring back to 0
        EXPECT_DOUBLE_EQ(bus.Steer, 0);
        EXPECT_EQ(bus.Indicator, autoOff ? 3 : 2);
    }
}

// Held 5 frames, the hazard key toggles to 3 only once. The next press clears it, and a press with
// the right indicator on also gives 0.
TEST_F(IndicatorTest, HazardKeyTogglesOncePerPress) {
    Key(act::Hazard, true);
    Frames(5);
    EXPECT_EQ(bus.Indicator, 3);
    Key(act::Hazard, false);
    Frame();
    Press(act::Hazard);
    EXPECT_EQ(bus.Indicator, 0);
    bus.Indicator = 1;
    Press(act::Hazard);
    EXPECT_EQ(bus.Indicator, 0);
}

TEST_F(IndicatorTest, NeedlesFollowSpeedAndEngineSpeed) {
    struct Case {
        float speed, rpm, sk1, sk9;
    } cases[] = {{0, 0, 130, 100}, {5, 1000, 90, 30}, {-3, 2000, 130, -40}};
    for (const Case& c : cases) {
        bus.Naped.Speed = c.speed;
        bus.Naped.RPM = c.rpm;
        Frame();
        EXPECT_FLOAT_EQ(rig().sk1->Rotation(), c.sk1);
        EXPECT_FLOAT_EQ(rig().sk9->Rotation(), c.sk9);
    }
}

// One wheel notch bound to two actions acts for both: focal +1 and chase distance × 1.01. The
// notch is used up in that frame, so the next frame repeats nothing; two notches queued before one
// frame add only 1.
TEST_F(SnapshotTest, AWheelNotchActsOnceForEveryActionBoundToIt) {
    controls.Klawisze[act::FocalUp] = vk::WheelForward;
    controls.Klawisze[act::ChaseFarther] = vk::WheelForward;
    float focal = scene.camera->FocalLength();
    float distance = rig().GLCamera1->DistanceToTarget();
    Wheel(1);
    Frame();
    EXPECT_FLOAT_EQ(scene.camera->FocalLength(), focal + 1);
    EXPECT_NEAR(rig().GLCamera1->DistanceToTarget(), distance * 1.01f, 1e-3);
    EXPECT_EQ(input.WheelCount(), 0);
    Frame();
    EXPECT_FLOAT_EQ(scene.camera->FocalLength(), focal + 1);
    Wheel(2); // two notches between frames are one report
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(scene.camera->FocalLength(), focal + 2);
}

TEST_F(SnapshotTest, TheModifierCodesOfTheDemoTableAreEitherSide) {
    // Action 21 is bound to SHIFT (16), the clutch to CTRL (17).
    ASSERT_EQ(Code(act::Modifier), vk::Shift);
    ASSERT_EQ(Code(act::Clutch), vk::Control);
    for (int side : {vk::LShift, vk::RShift}) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = side;
        input.Apply(e);
        Frame();
        EXPECT_TRUE(d.Keys().Down(act::Modifier));
        e.kind = InputEvent::Kind::KeyUp;
        input.Apply(e);
        Frame();
        EXPECT_FALSE(d.Keys().Down(act::Modifier));
    }
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = vk::RControl;
    input.Apply(e);
    Frame();
    EXPECT_TRUE(bus.Naped.Clutch);
}

// Skipped when the build does not count the heap. Otherwise 100 frames with held keys, and
// centring from frame 51, must leave the allocation total unchanged.
TEST_F(SnapshotTest, ADrivingFrameAllocatesNothing) {
    if (!HeapCounting()) GTEST_SKIP() << "the heap is not counted in this build";
    settings.Game.WheelAutoCenter = true;
    settings.Game.BlinkerAutoOff = true;
    bus.Naped.Speed = 8;
    for (int a : {act::Accelerator, act::SteerLeft, act::ChaseFarther, act::FocalUp, act::LookOutLeft}) Key(a, true);
    Frames(5);
    uint64_t before = HeapAllocationTotal();
    for (int i = 0; i < 100; ++i) {
        // HandleKeys is called directly with 0.02 s, so the count covers only the control step.
        d.HandleKeys(0.02);
        if (i == 50) Key(act::SteerLeft, false); // centring from here
    }
    EXPECT_EQ(HeapAllocationTotal(), before);
}
