// The periodic timers' work on a bus and a city of their own: the HUD texts,
// navigation, the time of day, fuel, refuelling and the interior part.
#include "game/GameTimers.h"
#include "bus/tbusz.h"
#include "bus/tnaped.h"
#include "game/PlayerLinks.h"
#include "platform/scene/Hud.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/SkyNodes.h"
#include "platform/sound/NullSoundSystem.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/null/NullWindowSystem.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"
#include "util/ZwLog.h"

#include "tests/support/RecordingLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace zw;

namespace {

// A TimersBus whose readings all come from plain fields that the test sets, so each timer's input
// is chosen directly. The navigation arrow and the interior part are real scene nodes, and the
// tests read their turns back.
struct FakeBus : TimersBus {
    tnaped& Naped() override { return naped; }
    double PosX() const override { return x; }
    double PosY() const override { return y; }
    double Heading() const override { return heading; }
    double Odometer() const override { return odometer; }
    double Steer() const override { return steer; }
    int32_t FuelTank() const override { return tank; }
    double FuelRate() const override { return rate; }
    void SetStarterKey(bool on) override { starterKey = on; }
    ArrowLineNode* NavArrow() override { return &arrow; }
    // Returning null once hasPart is cleared lets a test check that the interior timer stops when
    // there is nothing to turn.
    SceneNode* InteriorPart() override { return hasPart ? &part : nullptr; }
    float InteriorSteps() const override { return steps; }

    tnaped naped;
    double x = 0, y = 0, heading = 0, odometer = 0, steer = 0, rate = 2.2666e-6;
    // A tank of 250 litres. FuelPercent is worked out against it: for example, 99.985 litres left
    // gives 39.994 percent.
    int32_t tank = 250;
    bool starterKey = true, hasPart = true;
    ArrowLineNode arrow;
    SceneNode part;
    float steps = 10;
    // Degrees the part has turned about its up axis from where it started.
    double PartTurn() const { return std::atan2(part.Direction().x, part.Direction().z) * 180 / M_PI; }
};

// A TimersCity that counts each traffic-light step. It hands out one fixed stop, or none when
// hasStop is cleared.
struct FakeCity : TimersCity {
    void ZmienSwiatla() override { ++signalSteps; }
    bool CurrentStop(NavStop& s) const override {
        if (!hasStop) return false;
        s = stop;
        return true;
    }
    int signalSteps = 0;
    bool hasStop = true;
    // The default stop for the navigation tests. The cases build it as map X, map Y and zone
    // radius, with the scene X negated.
    NavStop stop{-10, 0, 5};
};

using LogLines = zwtest::RecordingLog;

class GameTimersTest : public ::testing::Test {
  protected:
    // Wires the timers to hand-made HUD nodes, the fake bus and city, and a playing engine
    // channel.
    void SetUp() override {
        SetEngineLog(&log);
        // The two navigation materials that the distance sprite switches between by name.
        lib.Add("sk3_y");
        lib.Add("sk3_g");
        // Two bands are added because the sky test reads band 0's start colour and band 1's stop
        // colour.
        dome.AddBand(SkyBand{});
        dome.AddBand(SkyBand{});
        // A known text, so the debug test can see Timer1 leave it alone while Debug is off.
        servermsg.SetText("-");
        TimersHud hud;
        hud.hud_servermsg = &servermsg;
        hud.hud_bieg = &bieg;
        hud.wysw_ster_zegar = &zegar;
        hud.hud_dist = &dist;
        hud.sk3 = &sk3;
        hud.pozpal2 = &pozpal2;
        hud.GLMaterialLibrary2 = &lib;
        hud.GLSkyDome1 = &dome;
        hud.NightLights = &lamps;
        timers.Attach(hud);
        timers.Bus = &bus;
        timers.City = &city;
        // Boundaries for the time-of-day cases: day starts at 6:00, dusk at 19:00 and night at
        // 21:00.
        timers.DayStart = EncodeTime(6, 0, 0);
        timers.DuskStart = EncodeTime(19, 0, 0);
        timers.NightStart = EncodeTime(21, 0, 0);
        sound.Init(44100);
        sound.Start();
        // A playing channel, so the fuel test can see the engine sound paused when the tank runs
        // dry.
        engine = sound.StreamCreateFile(std::string(ZW_TEST_DIR) + "/sound/fixtures/tone2s.mp3");
        sound.ChannelPlay(engine, true);
        timers.EngineChannel = &engine;
    }
    void TearDown() override { SetEngineLog(nullptr); }

    LogLines log;
    NullWindowSystem system{1.0 / 50};
    MessageLoop loop{system};
    // The tests call the tick handlers directly. From these timers they only read Enabled(), to
    // see whether a handler started or stopped its timer.
    LoopTimer timer6{loop, 100}, timer7{loop, 500}, timer8{loop, 100};
    NullSoundSystem sound;
    ChannelHandle engine;
    GameTimers timers{timer6, timer7, timer8, sound};
    FakeBus bus;
    FakeCity city;
    HudTextNode servermsg, bieg, zegar, dist;
    HudSpriteNode sk3, pozpal2;
    MaterialLibrary lib;
    SkyDomeNode dome;
    SceneNode lamps;
};

TEST_F(GameTimersTest, GearLetterAndDebugLine) {
    struct Case {
        int gear;
        const char* text;
    } cases[] = {{0, "N"}, {-1, "R"}, {1, "1"}, {5, "5"}};
    // Each gear is set and Timer1 runs once. Reverse (-1) shows R, neutral (0) shows N, and
    // forward gears show their number.
    for (const Case& c : cases) {
        bus.naped.Gear = int16_t(c.gear);
        timers.Timer1(Timer1Input{});
        EXPECT_EQ(bieg.Text(), c.text);
    }
    EXPECT_EQ(servermsg.Text(), "-") << "with Debug off the design text stays";
    timers.Debug = true;
    // A speed of 10 comes out as 36.00 km/h (10 × 3.6). The odometer 12.34 gets one decimal and
    // the steer value six.
    bus.naped.Speed = 10;
    bus.naped.Throttle = 0.5f;
    bus.odometer = 12.34;
    bus.steer = -1.5;
    Timer1Input in;
    in.framesPerSecond = 59.5;
    in.joystickX = -7;
    timers.Timer1(in);
    EXPECT_EQ(servermsg.Text(), "36.00 km/h; thr 0.50; FPS 59.50; 12.3; kier=-1.500000; joy=-7;");
}

// The console clock shows only the time of day. It freezes while paused and drops whole days, so 1
// + 00:00:10 reads 00:00:10.
TEST_F(GameTimersTest, TheConsoleClockStandsStillWhilePausedAndWrapsPastMidnight) {
    Timer1Input in;
    in.gameTime = EncodeTime(7, 5, 30);
    timers.Timer1(in);
    EXPECT_EQ(zegar.Text(), "07:05:30");
    in.paused = true;
    in.gameTime = EncodeTime(7, 9, 0);
    timers.Timer1(in);
    EXPECT_EQ(zegar.Text(), "07:05:30");
    in.paused = false;
    in.gameTime = 1 + EncodeTime(0, 0, 10);
    timers.Timer1(in);
    EXPECT_EQ(zegar.Text(), "00:00:10");
}

TEST_F(GameTimersTest, NavigationGreenOnTheZoneEdgeYellowJustOutside) {
    // Stop (map) (-10, 0) is scene X 10; radius 5.
    bus.x = 5;
    // At scene X 5 the bus is exactly 5 from the stop, right on the radius, and that still counts
    // as inside: green.
    timers.Timer1(Timer1Input{});
    EXPECT_EQ(sk3.Mat().LibMaterialName(), "sk3_g");
    EXPECT_EQ(dist.Text(), "5.00");
    EXPECT_EQ(bus.arrow.Mat().Own().Diffuse(), (Color{0.498f, 1.0f, 0.0f, 1}));
    // At 4.99 the distance is 5.01, just past the radius. Both the sprite and the bus's own arrow
    // switch to yellow.
    bus.x = 4.99;
    timers.Timer1(Timer1Input{});
    EXPECT_EQ(sk3.Mat().LibMaterialName(), "sk3_y");
    EXPECT_EQ(dist.Text(), "5.01");
    EXPECT_EQ(bus.arrow.Mat().Own().Diffuse(), (Color{0.85f, 0.85f, 0.1f, 1}));
}

TEST_F(GameTimersTest, TheHudArrowPointsAtTheStopWhateverTheHeading) {
    // The arrow's picture points up; its rotation is counter-clockwise on the
    // screen. Heading 0 faces scene +X, heading 90 faces +Z (a right turn).
    struct Case {
        double heading, stopSceneX, stopSceneZ, rotation;
    } cases[] = {
        {0, 10, 0, 0},   // ahead
        {0, 0, 10, -90}, // to the right
        {90, 0, 10, 0},  // ahead after a right turn
        {90, 10, 0, 90}, // to the left after a right turn
        {90, -10, 0, -90}, {180, 10, 0, 180},
    };
    for (const Case& c : cases) {
        bus.heading = c.heading;
        // The stop is built with the scene X negated, the same map-to-scene flip the default stop
        // uses.
        city.stop = NavStop{-c.stopSceneX, c.stopSceneZ, 1};
        timers.Timer1(Timer1Input{});
        // Taking the remainder by 360 compares the angles modulo whole turns, so 180 and -180 both
        // pass.
        double r = std::remainder(double(sk3.Rotation()) - c.rotation, 360.0);
        EXPECT_NEAR(r, 0, 1e-3) << "heading " << c.heading << " stop " << c.stopSceneX << "," << c.stopSceneZ;
    }
    // The bus's own arrow turns with the same bearing, the other way round.
    bus.heading = 0;
    city.stop = NavStop{-10, 0, 1};
    timers.Timer1(Timer1Input{});
    // With the stop held fixed, turning the bus from heading 0 to 90 must change the bus arrow's
    // turn angle by exactly 90 degrees, modulo a full turn.
    float ahead = bus.arrow.TurnAngle();
    bus.heading = 90;
    timers.Timer1(Timer1Input{});
    EXPECT_NEAR(std::remainder(double(bus.arrow.TurnAngle() - ahead), 360.0), 90, 1e-3);
}

// Both a city with no current stop and no city at all must leave the distance text and the sprite
// rotation untouched.
TEST_F(GameTimersTest, WithoutACurrentStopNavigationLeavesTheHudAlone) {
    city.hasStop = false;
    dist.SetText("keep");
    sk3.SetRotation(12);
    timers.Timer1(Timer1Input{});
    EXPECT_EQ(dist.Text(), "keep");
    EXPECT_EQ(sk3.Rotation(), 12);
    timers.City = nullptr;
    timers.Timer1(Timer1Input{});
    EXPECT_EQ(dist.Text(), "keep");
}

// PeriodAt returns None exactly at a boundary. Inside a period it returns that period, and whole
// days are ignored. So 1 + 15:00 is day, -6:00 is 18:00 the day before (day), and 1.0 is midnight
// (night).
TEST_F(GameTimersTest, TimeOfDayPeriodsAtTheirBoundariesAndInside) {
    struct Case {
        double g;
        DayPeriod want;
    } cases[] = {
        {EncodeTime(6, 0, 0), DayPeriod::None},
        {EncodeTime(6, 30, 0), DayPeriod::Dawn},
        {EncodeTime(7, 30, 0), DayPeriod::None},
        {EncodeTime(7, 30, 1), DayPeriod::Day},
        {EncodeTime(12, 0, 0), DayPeriod::Day},
        {EncodeTime(19, 0, 0), DayPeriod::None},
        {EncodeTime(20, 0, 0), DayPeriod::Dusk},
        {EncodeTime(21, 0, 0), DayPeriod::None},
        {EncodeTime(23, 59, 0), DayPeriod::Night},
        {EncodeTime(3, 0, 0), DayPeriod::Night},
        {1 + EncodeTime(15, 0, 0), DayPeriod::Day}, // a clock past midnight
        {-EncodeTime(6, 0, 0), DayPeriod::Day},     // 18:00 of the day before
        {1.0, DayPeriod::Night},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodAt(c.g, timers.DayStart, timers.DuskStart, timers.NightStart), c.want)
            << TimeText(c.g) << " " << c.g;
}

TEST_F(GameTimersTest, TheSkyAndTheLampsFollowThePeriodAndKeepItAtABoundary) {
    struct Case {
        double g;
        const char* period;
        Color band1Start, band2Stop;
        bool lamps;
    } cases[] = {
        {EncodeTime(6, 10, 0), "dawn", {0.8f, 0.8f, 0.2f, 1}, {0.2f, 0.5f, 1.0f, 1}, false},
        {EncodeTime(7, 30, 0), "dawn", {0.8f, 0.8f, 0.2f, 1}, {0.2f, 0.5f, 1.0f, 1}, false}, // boundary: kept
        {EncodeTime(12, 0, 0), "day", {0.5f, 0.5f, 0.8f, 1}, {0.2f, 0.4f, 1.0f, 1}, false},
        {EncodeTime(19, 30, 0), "dusk", {0.8f, 0.6f, 0.2f, 1}, {0.2f, 0.4f, 0.7f, 1}, true},
        {EncodeTime(22, 0, 0), "night", {0.1f, 0.1f, 0.2f, 1}, {0.1f, 0.1f, 0.3f, 1}, true},
        {1 + EncodeTime(14, 0, 0), "day", {0.5f, 0.5f, 0.8f, 1}, {0.2f, 0.4f, 1.0f, 1}, false},
    };
    // Each Timer2 call sets the period, recolours the dome bands and shows the lamps only at dusk
    // and night. At 7:30 PeriodAt gives None, so dawn is kept.
    for (const Case& c : cases) {
        timers.Timer2(c.g);
        EXPECT_STREQ(PeriodName(timers.Period), c.period) << TimeText(c.g);
        EXPECT_EQ(dome.Band(0).startColor, c.band1Start) << TimeText(c.g);
        EXPECT_EQ(dome.Band(1).stopColor, c.band2Stop) << TimeText(c.g);
        EXPECT_EQ(lamps.Visible(), c.lamps) << TimeText(c.g);
    }
    // Timer2 takes one traffic-light step per call: six cases, six steps.
    EXPECT_EQ(city.signalSteps, 6);

    // With a sky box the dome keeps its colours; the lamps still follow.
    timers.Skybox = true;
    // The call before this one left day colours on the dome. With Skybox set, a night call must
    // not repaint them.
    timers.Timer2(EncodeTime(22, 0, 0));
    EXPECT_EQ(dome.Band(0).startColor, (Color{0.5f, 0.5f, 0.8f, 1}));
    EXPECT_TRUE(lamps.Visible());
}

// Timer6 burns fuel from the RPM and the bus's rate. At 1500 RPM and rate 0.01, 100 litres drop to
// 99.985, which is 39.994 percent of the tank. The fuel sprite's X is set to that percent.
TEST_F(GameTimersTest, FuelRunsDownWithEngineSpeedAndTheEngineDiesWhenEmpty) {
    timers.FuelLeft = 100;
    bus.naped.RPM = 1500;
    bus.rate = 0.01;
    timers.Timer6();
    EXPECT_NEAR(timers.FuelLeft, 99.985, 1e-9);
    EXPECT_NEAR(timers.FuelPercent, 39.994, 1e-9);
    EXPECT_FLOAT_EQ(pozpal2.X(), float(timers.FuelPercent));

    bus.rate = 0;
    timers.Timer6();
    EXPECT_NEAR(timers.FuelLeft, 99.985, 1e-9);

    // A burn larger than what is left clamps the fuel at zero and shuts the engine down. The
    // engine and throttle are cleared, the starter key goes off, the channel is paused and
    // EngineDied is called once.
    bus.rate = 1000; // more than is left
    bus.naped.EngineOn = true;
    bus.naped.Throttle = 1;
    int died = 0;
    timers.EngineDied = [&] { ++died; };
    timers.Timer6();
    EXPECT_EQ(died, 1) << "the controls hear of it (the engine-off picture)";
    EXPECT_EQ(timers.FuelLeft, 0);
    EXPECT_EQ(timers.FuelPercent, 0);
    EXPECT_FALSE(bus.naped.EngineOn);
    EXPECT_EQ(bus.naped.Throttle, 0);
    EXPECT_FALSE(bus.starterKey);
    EXPECT_EQ(sound.ChannelIsActive(engine), ChannelState::Paused);
    timers.Timer6();
    EXPECT_EQ(timers.FuelLeft, 0) << "never below empty";
}

// For a zero or negative tank, FuelPercent stays at 50 and finite. Across both ticks the log warns
// only once.
TEST_F(GameTimersTest, ATankOfNoLitresKeepsTheDefaultWithOneLogLine) {
    for (int32_t tank : {0, -5}) {
        bus.tank = tank;
        timers.FuelLeft = 125;
        bus.naped.RPM = 0;
        timers.Timer6();
        EXPECT_EQ(timers.FuelPercent, 50) << tank;
        EXPECT_TRUE(std::isfinite(timers.FuelPercent));
    }
    size_t said = 0;
    for (const std::string& l : log.lines)
        said += l.find("Fuel tank of 0 litres") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// Refuel enables timer 7, and each tick adds one litre. The tick that reaches the brim clamps at
// 250 and disables the timer, so 247.6 goes to 248.6, 249.6 and then 250 in three ticks.
TEST_F(GameTimersTest, RefuellingFromAFractionStopsAtTheBrim) {
    timers.FuelLeft = 247.6;
    timers.Refuel();
    EXPECT_TRUE(timer7.Enabled());
    std::vector<double> seen;
    for (int tick = 0; tick < 5 && timer7.Enabled(); ++tick) {
        timers.Timer7();
        seen.push_back(timers.FuelLeft);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 248.6, 1e-9);
    EXPECT_NEAR(seen[1], 249.6, 1e-9);
    EXPECT_EQ(seen[2], 250);
    EXPECT_FALSE(timer7.Enabled());
    EXPECT_EQ(timers.FuelPercent, 100);
    EXPECT_FLOAT_EQ(pozpal2.X(), 100);
    // Already full: one tick and it stops.
    timers.Refuel();
    timers.Timer7();
    EXPECT_FALSE(timer7.Enabled());
    EXPECT_EQ(timers.FuelLeft, 250);
}

// With 4 steps, the part goes out in four ticks to step 4 and a 9-degree turn. A toggle mid-way
// reverses from the current step, so two ticks back leave step 2 at 6 degrees.
TEST_F(GameTimersTest, TheInteriorPartMovesOutAndBackInThreeDegreeSteps) {
    bus.steps = 4;
    timers.ToggleInterior();
    EXPECT_TRUE(timers.InteriorOut);
    int ticks = 0;
    while (timer8.Enabled() && ticks < 20)
        timers.Timer8(), ++ticks;
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(timers.InteriorStep, 4);
    EXPECT_NEAR(bus.PartTurn(), 9, 1e-4);

    // Reversed half-way back: it goes out again from where it is.
    timers.ToggleInterior();
    timers.Timer8();
    timers.Timer8();
    EXPECT_EQ(timers.InteriorStep, 2);
    EXPECT_NEAR(bus.PartTurn(), 6, 1e-4);
    timers.ToggleInterior();
    while (timer8.Enabled())
        timers.Timer8();
    EXPECT_EQ(timers.InteriorStep, 4);
    EXPECT_NEAR(bus.PartTurn(), 9, 1e-4);
    timers.ToggleInterior();
    while (timer8.Enabled())
        timers.Timer8();
    EXPECT_EQ(timers.InteriorStep, 0);
    EXPECT_NEAR(bus.PartTurn(), 0, 1e-4);
}

// Six steps: two ticks out and three back, repeated ten times. The step must return to 0 every
// round, and the angle must not build up error.
TEST_F(GameTimersTest, TheInteriorPartDoesNotDriftWhenReversedOverAndOver) {
    bus.steps = 6;
    for (int i = 0; i < 10; ++i) {
        timers.ToggleInterior(); // out
        timers.Timer8();
        timers.Timer8();
        timers.ToggleInterior(); // back in
        timers.Timer8();
        timers.Timer8();
        timers.Timer8(); // stopped by now
        EXPECT_EQ(timers.InteriorStep, 0);
        EXPECT_FALSE(timer8.Enabled());
    }
    EXPECT_NEAR(bus.PartTurn(), 0, 1e-3);
}

// The interior timer stops on its first tick, with the step still 0, when the part is missing,
// when there are zero steps, or when there is no bus.
TEST_F(GameTimersTest, WithNothingToMoveTheInteriorTimerStopsAtOnce) {
    bus.hasPart = false;
    timers.ToggleInterior();
    timers.Timer8();
    EXPECT_FALSE(timer8.Enabled());
    EXPECT_EQ(timers.InteriorStep, 0);
    bus.hasPart = true;
    bus.steps = 0;
    timers.ToggleInterior();
    timers.Timer8();
    EXPECT_FALSE(timer8.Enabled());
    EXPECT_EQ(timers.InteriorStep, 0);
    timers.Bus = nullptr;
    timers.ToggleInterior();
    timers.Timer8();
    EXPECT_FALSE(timer8.Enabled());
}

// Timer2 ran once at 20:00 (dusk) and Timer6 never ran, so FuelPercent is still 0 while FuelLeft
// is 50. The fuel dump also shows the 250-litre tank and timers 6 and 7 off.
TEST_F(GameTimersTest, DumpsAndTraceNameThePeriodAndTheFuel) {
    timers.FuelLeft = 50;
    timers.Timer2(EncodeTime(20, 0, 0));
    JsonWriter w;
    timers.TraceFields(w);
    EXPECT_EQ(w.Text(), R"({"timer2Ticks":1,"period":"dusk","FuelLeft":50,"FuelPercent":0})");
    w.Clear();
    timers.DumpSky(w);
    EXPECT_EQ(w.Text(), R"({"period":"dusk","nightLightsShown":true,"dome":true})");
    w.Clear();
    timers.DumpFuel(w);
    EXPECT_EQ(w.Text(), R"({"FuelLeft":50,"FuelPercent":0,"FuelTank":250,"Timer6":false,"Timer7":false})");
}

} // namespace

namespace {

// The bus's own arrow on a real bus: after Timer1 it points from the bus
// towards the stop on the ground, whatever the heading.
TEST(NavArrowOnTheBusTest, PointsAtTheStopOnTheGround) {
    // A real bus behind BusTimersLink, checking the arrow's direction in world space rather than
    // its local turn.
    NullWindowSystem system{1.0 / 50};
    MessageLoop loop{system};
    LoopTimer t6{loop}, t7{loop}, t8{loop};
    NullSoundSystem sound;
    Scene scene;
    tbusz bus;
    bus.SceneParent = &scene.Root();
    bus.Init();
    BusTimersLink link(bus);
    FakeCity city;
    GameTimers timers{t6, t7, t8, sound};
    timers.Bus = &link;
    timers.City = &city;
    struct Case {
        double heading, stopSceneX, stopSceneZ;
    } cases[] = {{0, 30, 0}, {0, 0, 30}, {90, 0, 30}, {90, 30, 0}, {30, -20, 10}, {200, 5, -40}};
    for (const Case& c : cases) {
        bus.Heading = c.heading;
        // The rear-axle point gets the heading in radians and the same position as the bus.
        // Rusz(0) then runs before Timer1 reads the arrow.
        bus.RearAxlePt.angle = c.heading * M_PI / 180;
        bus.PosX = bus.RearAxlePt.x = 3;
        bus.PosY = bus.RearAxlePt.y = -4;
        bus.Rusz(0);
        city.stop = NavStop{-c.stopSceneX, c.stopSceneZ, 1};
        timers.Timer1(Timer1Input{});
        Vec3 d = bus.NavArrow->AbsoluteDirection();
        // The expected bearing in the scene's X–Z plane, from the bus at (3, -4) to the stop, with
        // PosY standing as scene Z.
        double want = std::atan2(c.stopSceneZ - bus.PosY, c.stopSceneX - bus.PosX);
        double got = std::atan2(double(d.z), double(d.x));
        // The remainder by 2π compares bearings modulo whole turns. The arrow must also lie flat,
        // with no Y component.
        EXPECT_NEAR(std::remainder(got - want, 2 * M_PI), 0, 1e-3) << "heading " << c.heading;
        EXPECT_NEAR(d.y, 0, 1e-3) << "the arrow lies flat";
    }
}

} // namespace
