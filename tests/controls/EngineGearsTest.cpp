// Engine start and stop, the strong brake's stall, gears through neutral,
// the parking brake, clutch, lift and kneel, joystick mode and mouse driving.
#include "DriverFixture.h"

using namespace zw;
using zwtest::DriverTest;

namespace {
using EngineTest = DriverTest;
using GearsTest = DriverTest;
using ParkingBrakeTest = DriverTest;
using JoystickTest = DriverTest;
using MouseDrivingTest = DriverTest;

// Feeds one joystick axes event into the input state, so later frames read the stick at this x and
// y until another Stick call moves it.
void Stick(InputState& input, int x, int y) {
    InputEvent e;
    e.kind = InputEvent::Kind::JoyAxes;
    e.x = x;
    e.y = y;
    input.Apply(e);
}
// Sends one button edge: down gives JoyButtonDown, otherwise JoyButtonUp, and the button number
// rides in key.
void Button(InputState& input, int b, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::JoyButtonDown : InputEvent::Kind::JoyButtonUp;
    e.key = b;
    input.Apply(e);
}
} // namespace

// Holding the engine key runs the starter. At 0.02 s a frame the engine is still off after 41
// frames (0.82 s) and on after 56 (1.12 s), with exactly one start counted.
TEST_F(EngineTest, StartsWhenHeldForTheStartersLength) {
    Key(act::Engine, true);
    Frame();
    EXPECT_TRUE(Playing(sounds.Start));
    EXPECT_EQ(bus.Pulpit.StarterKey, 1);
    Frames(40); // 0.82 s of the 1 s starter
    EXPECT_FALSE(bus.Naped.EngineOn);
    Frames(15);
    EXPECT_TRUE(bus.Naped.EngineOn);
    EXPECT_EQ(engineStarts, 1);
    EXPECT_EQ(Picture(rig().eng), "eng1");
    EXPECT_EQ(sound.ChannelIsActive(engineChannel), ChannelState::Playing);
    // Letting the key go once the engine runs drops the starter key back to 0 but leaves the
    // engine on.
    Key(act::Engine, false);
    Frame();
    EXPECT_EQ(bus.Pulpit.StarterKey, 0);
    EXPECT_TRUE(bus.Naped.EngineOn);
    // A press stops it.
    Press(act::Engine);
    EXPECT_FALSE(bus.Naped.EngineOn);
    EXPECT_EQ(Picture(rig().eng), "eng2");
    EXPECT_TRUE(Playing(sounds.Stop));
    // The engine channel is paused, not released, once the press stops the engine.
    EXPECT_EQ(sound.ChannelIsActive(engineChannel), ChannelState::Paused);
}

// Let go after 20 frames (0.4 s) of the 1 s starter, the start sound is cut. Sixty more frames
// never complete the start, so the count stays 0.
TEST_F(EngineTest, ReleasedBeforeTheStarterEndsTheEngineStaysOff) {
    Key(act::Engine, true);
    Frames(20);
    Key(act::Engine, false);
    Frame();
    EXPECT_FALSE(Playing(sounds.Start));
    Frames(60);
    EXPECT_FALSE(bus.Naped.EngineOn);
    EXPECT_EQ(engineStarts, 0);
}

// Each row sets the engine, shift mode and speed, then holds the strong brake for 20 frames. Only
// the first row stalls: a running manual engine, standing, without the clutch. The clutch, the
// automatic, rolling at 1 m/s or an engine already off each prevent the stall.
TEST_F(EngineTest, StrongBrakeStallsOnlyARunningManualEngineWithoutClutch) {
    struct Case {
        const char* what;
        bool engineOn, clutch, autoShift;
        float speed;
        bool stalls;
    } cases[] = {
        {"manual, standing", true, false, false, 0, true},
        {"clutch held", true, true, false, 0, false},
        {"automatic", true, false, true, 0, false},
        {"rolling at 1 m/s", true, false, false, 1, false},
        {"engine already off", false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops a stop sound left from the previous row and restores "eng1", so this row's sound
        // and picture checks see only what this row did.
        sound.SampleStop(sounds.Stop);
        rig().eng->UseLibMaterial(&engLib, "eng1");
        bus.Naped.EngineOn = c.engineOn;
        bus.Naped.AutoShift = c.autoShift;
        bus.Naped.Speed = c.speed;
        Key(act::Clutch, c.clutch);
        Key(act::StrongBrake, true);
        Frames(20); // held: at most one stall
        // The strong brake gives 2.0 while rolling and 1.01 at a standstill, whether or not the
        // engine stalls; the 1 m/s row expects 2.0, all others 1.01.
        EXPECT_FLOAT_EQ(bus.Naped.Brake, c.speed > 0 ? 2.0f : 1.01f);
        EXPECT_TRUE(bus.BrakeLights);
        EXPECT_EQ(bus.Naped.EngineOn, c.engineOn && !c.stalls);
        EXPECT_EQ(Picture(rig().eng), c.stalls ? "eng2" : "eng1");
        // The stop sound is 0.5 s: after 0.4 s it still plays only if it
        // was started, and it was started once.
        EXPECT_EQ(Playing(sounds.Stop), c.stalls);
        // Both keys go up and one frame runs, so the next row starts with no key held.
        Key(act::StrongBrake, false);
        Key(act::Clutch, false);
        Frame();
    }
}

// With NoFlares set the BrakeLights flag still turns on, but the lamp sprite hidden here stays
// hidden: the braking code leaves its visibility alone.
TEST_F(EngineTest, BrakingLeavesTheBrakeLampSpritesToTheBus) {
    bus.BrakeLamps[1] = scene.Root().Add<SpriteNode>("stop1");
    bus.BrakeLamps[1]->Hide(); // a bus with NoFlares keeps them hidden
    bus.NoFlares = true;
    bus.Naped.EngineOn = true;
    Key(act::StrongBrake, true);
    Frames(5);
    EXPECT_TRUE(bus.BrakeLights);
    EXPECT_FALSE(bus.BrakeLamps[1]->Visible());
}

// The first shift press drops to neutral and stores the old gear in SavedGear, and the second
// press moves on from the saved gear. Reverse is refused at 2 m/s but allowed at 0.4 m/s, and up
// from reverse lands in neutral.
TEST_F(GearsTest, ShiftsGoThroughNeutral) {
    struct Case {
        const char* what;
        int16_t gear;
        float speed;
        int action;
        int16_t first, second;
    } cases[] = {
        {"up from 3", 3, 5, act::GearUp, 0, 4},
        {"down from 3", 3, 5, act::GearDown, 0, 2},
        {"down from neutral standing", 0, 0, act::GearDown, 0, -1},
        {"no reverse rolling forward", 0, 2, act::GearDown, 0, 0},
        {"reverse creeping", 0, 0.4f, act::GearDown, 0, -1},
        {"up from reverse", -1, 0, act::GearUp, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bus.Naped.Gear = c.gear;
        bus.Naped.Speed = c.speed;
        // Clearing NeutralHeld makes each row's first press start from a plain gear, not from the
        // previous row's pending shift.
        d.NeutralHeld = false;
        Press(c.action);
        EXPECT_EQ(bus.Naped.Gear, c.first);
        EXPECT_TRUE(d.NeutralHeld);
        EXPECT_EQ(d.SavedGear, c.gear);
        Press(c.action);
        EXPECT_EQ(bus.Naped.Gear, c.second);
        EXPECT_FALSE(d.NeutralHeld);
    }
    // Held for one frame, the neutral key goes straight from gear 2 to 0 without the two-press
    // step.
    bus.Naped.Gear = 2;
    Key(act::Neutral, true);
    Frame();
    EXPECT_EQ(bus.Naped.Gear, 0);
}

// With sound muted the parking brake sets brake 1.0, lamp HP and the brake lights. Its release
// clears the brake and both lamps and still plays the air sound, while the engine's start sound
// stays silent.
TEST_F(ParkingBrakeTest, ReleaseSoundsEvenWhenMutedAndClearsBrakeAndLamps) {
    settings.Sound.Mute = true;
    Press(act::ParkingBrake);
    EXPECT_TRUE(d.ParkingBrake);
    EXPECT_FLOAT_EQ(bus.Naped.Brake, 1.0f);
    EXPECT_EQ(bus.Pulpit.LampHP, 1);
    EXPECT_TRUE(bus.BrakeLights);
    // LampKonST is set by hand to show that the release clears it too.
    bus.Pulpit.LampKonST = 1;
    Press(act::ParkingBrake);
    EXPECT_FALSE(d.ParkingBrake);
    EXPECT_FLOAT_EQ(bus.Naped.Brake, 0);
    EXPECT_EQ(bus.Pulpit.LampHP, 0);
    EXPECT_EQ(bus.Pulpit.LampKonST, 0);
    EXPECT_TRUE(Playing(sounds.Pff));
    // Other sounds keep quiet.
    Press(act::Engine);
    EXPECT_FALSE(Playing(sounds.Start));
}

// Once set, the parking brake keeps the brake at 1.0 or more and the lights on, even at full stick
// throttle, in both keyboard and joystick mode.
TEST_F(ParkingBrakeTest, HoldsInEveryMode) {
    Press(act::ParkingBrake);
    for (bool joystick : {false, true}) {
        SCOPED_TRACE(joystick);
        settings.Game.Joystick = joystick;
        Stick(input, 0, -100); // full throttle on the stick
        Frames(5);
        EXPECT_GE(bus.Naped.Brake, 1.0f);
        EXPECT_TRUE(bus.BrakeLights);
    }
}

// Modifier plus accelerator raises the body 0.05 m per second: 50 frames (1 s) reach 0.05 m, and
// 100 more stop at 0.1 m.
TEST_F(EngineTest, LiftAndKneel) {
    Key(act::Modifier, true);
    Key(act::Accelerator, true);
    Frames(50); // 0.05 m/s: up to 0.05
    EXPECT_NEAR(bus.BodyNode->Position().z, 0.05f, 1e-4);
    Frames(100);
    EXPECT_FLOAT_EQ(bus.BodyNode->Position().z, 0.1f);
    Key(act::Accelerator, false);
    // With the modifier still held, each row holds one steer key for a frame from KneelState from.
    // At a standstill 0 goes to -1 (left) or 1 (right) and shows p_1, while -3 and 3 step back to
    // -2 and 2 and leave p_0. Rolling at 0.1 m/s, or left from 1, changes nothing.
    struct Case {
        float speed;
        int action;
        int32_t from, to;
        const char* picture;
    } cases[] = {
        {0, act::SteerLeft, 0, -1, "p_1"},  {0, act::SteerLeft, -3, -2, "p_0"}, {0, act::SteerRight, 0, 1, "p_1"},
        {0, act::SteerRight, 3, 2, "p_0"},  {0.1f, act::SteerLeft, 0, 0, "p_0"}, {0, act::SteerLeft, 1, 1, "p_0"},
    };
    for (const Case& c : cases) {
        // The HUD picture is reset each row, so the check sees only that row's change.
        rig().hud_przykl->UseLibMaterial(&hudLib, "p_0");
        bus.Naped.Speed = c.speed;
        bus.KneelState = c.from;
        Key(c.action, true);
        Frame();
        Key(c.action, false);
        EXPECT_EQ(bus.KneelState, c.to) << c.from << " " << c.speed;
        EXPECT_EQ(Picture(rig().hud_przykl), c.picture);
    }
    // With CanLift cleared the same left key at a standstill, modifier still held, leaves
    // KneelState at 0.
    bus.CanLift = false;
    bus.KneelState = 0;
    bus.Naped.Speed = 0;
    Key(act::SteerLeft, true);
    Frame();
    EXPECT_EQ(bus.KneelState, 0);
}

TEST_F(JoystickTest, StickPedalsSteeringAndButtons) {
    settings.Game.Joystick = true;
    settings.Game.BlinkerAutoOff = true;
    // Dead zones of 10 give: y -60 → throttle (60 - 10) / 100 = 0.5; y 40 → brake (40 - 10) / 100
    // = 0.3; x 30 → steer (30 - 10) / 10 = 2.0; x -5 lies inside the dead zone.
    Stick(input, 30, -60); // dead zones 10
    Frame();
    EXPECT_FLOAT_EQ(bus.Naped.Throttle, 0.5f);
    EXPECT_FLOAT_EQ(bus.Naped.Brake, 0);
    EXPECT_DOUBLE_EQ(bus.Steer, 2.0);
    EXPECT_TRUE(bus.BrakeLights);
    Stick(input, -5, 40);
    Frame();
    EXPECT_FLOAT_EQ(bus.Naped.Throttle, 0);
    EXPECT_FLOAT_EQ(bus.Naped.Brake, 0.3f);
    EXPECT_DOUBLE_EQ(bus.Steer, 0);
    // Buttons (joyst.bu: horn 1, hazard 2, right 3, left 4 -> numbers 0..3).
    Button(input, 2, true);
    Frame();
    EXPECT_EQ(bus.Indicator, 1);
    Button(input, 2, false);
    // Held for 3 frames the hazard button still toggles only once per press: first from the right
    // indicator to off, then on to 3.
    for (int expected : {0, 3}) { // indicator on: off; then on
        Button(input, 1, true);
        Frames(3); // on the press only
        EXPECT_EQ(bus.Indicator, expected);
        Button(input, 1, false);
        Frame();
    }
    // Button 0 sounds the horn.
    Button(input, 0, true);
    Frame();
    EXPECT_TRUE(Playing(sounds.Klakson));
}

// With auto-off set, the hazard (3) survives a centred stick, and holding the stick at 60 leaves
// the blink phase unchanged over 7 frames with no cancel. A plain right indicator (1) is then
// cancelled on the first centred frame, setting IndicatorCancelled.
TEST_F(JoystickTest, CancelKeepsHazardAndDoesNotBlinkEveryFrame) {
    settings.Game.Joystick = true;
    settings.Game.BlinkerAutoOff = true;
    bus.Indicator = 3;
    Stick(input, 0, 0);
    Frames(3);
    EXPECT_EQ(bus.Indicator, 3);
    bool phase = bus.BlinkPhase;
    Stick(input, 60, 0); // steered hard: nothing blinks from here
    Frames(7);
    EXPECT_EQ(bus.BlinkPhase, phase);
    EXPECT_FALSE(d.IndicatorCancelled);
    bus.Indicator = 1;
    Stick(input, 0, 0);
    Frame();
    EXPECT_EQ(bus.Indicator, 0);
    EXPECT_TRUE(d.IndicatorCancelled);
}

// Centre (400, 300) with scales 0.05 and 0.01: y 250 gives throttle (300 - 250) × 0.01 = 0.5, and
// y 0 gives 3, clamped to 1. At or below the centre line the brake is 1 plus the drop, so y 350
// gives 1.5 and y 900 caps at 2. Steering (440 - 400) × 0.05 = 2, while x 0 gives -20, clamped to
// -10.
TEST_F(MouseDrivingTest, PedalsAreClampedAndSteeringFollowsTheMouse) {
    settings.Game.MouseControl = true;
    d.MouseCentreX = 400, d.MouseCentreY = 300;
    d.MouseScaleX = 0.05f, d.MouseScaleY = 0.01f;
    struct Case {
        int x, y;
        float throttle, brake;
        double steer;
    } cases[] = {
        {400, 250, 0.5f, 0, 0},  {400, 0, 1, 0, 0},  {400, 350, 0, 1.5f, 0},
        {440, 900, 0, 2, 2.0},   {0, 300, 0, 1, -10},
    };
    for (const Case& c : cases) {
        d.GLFullScreenViewer1MouseMove(c.x, c.y, 0);
        EXPECT_FLOAT_EQ(bus.Naped.Throttle, c.throttle) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(bus.Naped.Brake, c.brake) << c.x << "," << c.y;
        EXPECT_NEAR(bus.Steer, c.steer, 1e-6) << c.x << "," << c.y;
    }
    // The keyboard's release does not undo the mouse's pedals.
    d.GLFullScreenViewer1MouseMove(400, 200, 0);
    // The mouse sets throttle (300 - 200) × 0.01 = 1; a keyboard frame with the accelerator up
    // must keep it.
    Frame();
    EXPECT_FLOAT_EQ(bus.Naped.Throttle, 1);
}
