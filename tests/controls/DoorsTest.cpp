// Door keys: the door brake while rolling, sensors 0, 1 and 2, pending
// closes, all doors, the driver's door, the HUD door icons, everybody off,
// failure and repair.
#include "DriverFixture.h"

#include "util/Random.h"

using namespace zw;
using zwtest::DriverTest;

namespace {
using DoorsTest = DriverTest;
} // namespace

// The key for door 2 opens it when the bus stands, or when the door brake is off. At speed 1 with
// the door brake on, the key does nothing. Each case clears the doors, the requests and the open
// sound, so a previous case cannot satisfy its checks.
TEST_F(DoorsTest, DoorKeysActOnlyWhenStandingOrWithoutDoorBrake) {
    struct Case {
        const char* what;
        float speed;
        bool doorBrake, opens;
    } cases[] = {
        {"standing", 0, true, true},
        {"rolling with the door brake", 1, true, false},
        {"rolling without it", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (tdrzwi& door : bus.Doors) door = tdrzwi{};
        bus.Pulpit.DoorRequest = {};
        sound.SampleStop(sounds.DoorKOpen[2]);
        bus.Naped.Speed = c.speed;
        bus.DoorBrake = c.doorBrake;
        Press(act::Door1 + 1);
        EXPECT_EQ(bus.Doors[2].Stan == tdrzwi::Opening, c.opens);
        EXPECT_EQ(bus.Pulpit.DoorRequest[2] != 0, c.opens);
        EXPECT_EQ(Playing(sounds.DoorKOpen[2]), c.opens);
    }
}

TEST_F(DoorsTest, ADoorBeyondDoorCountHasNoKey) {
    // The fixture's bus has DoorCount 3, so the key for door 4 neither moves the door nor lights
    // its key.
    Press(act::Door1 + 3); // door 4 of a three-door bus
    EXPECT_EQ(bus.Doors[4].Stan, tdrzwi::Closed);
    EXPECT_EQ(bus.Pulpit.DoorKey[4], 0);
}

// Sensor 0 closes on release without a bell. Sensor 1 rings the bell and closes only when the bell
// ends. Sensor 2 rings and closes on release, cutting the bell short. An unlisted value such as 7
// acts like 0.
TEST_F(DoorsTest, SensorDecidesWhenTheRequestedCloseHappens) {
    struct Case {
        uint8_t czujnik;
        bool bellRings, closesOnRelease;
    } cases[] = {{0, false, true}, {1, true, false}, {2, true, true}, {7, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.czujnik));
        bus.Doors[1].Czujnik = c.czujnik;
        OpenDoor(1);
        EXPECT_EQ(Picture(rig().dr[1]), "d_op");
        Key(act::Door1, true);
        Frame();
        // Pressing the key only marks the close as pending and clears the door request; the door
        // itself still stands open.
        EXPECT_TRUE(d.DoorClosePending[1]);
        EXPECT_EQ(bus.Pulpit.DoorRequest[1], 0);
        EXPECT_EQ(bus.Pulpit.DoorKey[1], 1);
        EXPECT_EQ(Playing(sounds.Dzwonek[1]), c.bellRings);
        Frames(5); // held: nothing closes yet
        EXPECT_EQ(bus.Doors[1].Stan, tdrzwi::Open);
        Key(act::Door1, false);
        Frame();
        EXPECT_EQ(bus.Doors[1].Stan == tdrzwi::Closing, c.closesOnRelease);
        EXPECT_EQ(Playing(sounds.DoorKClose[1]), c.closesOnRelease);
        if (c.czujnik == 2) {
            EXPECT_FALSE(Playing(sounds.Dzwonek[1])); // cut short
        }
        // 30 frames of 0.02 s make 0.6 s, which is longer than the 0.5 s bell, so a waiting close
        // has started by now.
        Frames(30); // the bell has ended
        EXPECT_EQ(bus.Doors[1].Stan, tdrzwi::Closing);
        EXPECT_FALSE(d.DoorClosePending[1]);
        if (!c.closesOnRelease) {
            EXPECT_TRUE(Playing(sounds.DoorKClose[1]));
        }
        // 150 frames (3 s) give the door time to finish closing.
        Frames(150);
        EXPECT_FALSE(d.DoorOpen[1]);
        EXPECT_EQ(Picture(rig().dr[1]), "d_cl");
    }
}

TEST_F(DoorsTest, OpeningAgainWhileTheBellRingsWinsOverThePendingClose) {
    bus.Doors[1].Czujnik = 1;
    OpenDoor(1);
    Press(act::Door1); // close asked, bell rings
    ASSERT_TRUE(Playing(sounds.Dzwonek[1]));
    // Pressing again while the bell rings cancels the pending close, and the door stays open with
    // its request set.
    Press(act::Door1); // open again before the bell ends
    EXPECT_FALSE(d.DoorClosePending[1]);
    Frames(100);
    EXPECT_EQ(bus.Doors[1].Stan, tdrzwi::Open);
    EXPECT_EQ(bus.Pulpit.DoorRequest[1], 1);
}

TEST_F(DoorsTest, AllDoorsOpenThenCloseAfterTheirBells) {
    // Door 2 gets sensor 1, so on the close press it alone waits for its bell while doors 1 and 3
    // start closing at once.
    bus.Doors[2].Czujnik = 1;
    Press(act::AllDoors);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(bus.Doors[size_t(k)].Stan, tdrzwi::Opening) << k;
        EXPECT_EQ(Picture(rig().dr[size_t(k)]), "d_op") << k;
    }
    Frames(150);
    EXPECT_EQ(d.OpenDoorCount, 3);
    EXPECT_TRUE(d.AnyDoorOpen);
    // With the door brake fitted and a door open, the controls set a brake of 1.01 and turn the
    // brake lights on.
    EXPECT_FLOAT_EQ(bus.Naped.Brake, 1.01f);
    EXPECT_TRUE(bus.BrakeLights);
    Press(act::AllDoors);
    EXPECT_EQ(bus.Doors[1].Stan, tdrzwi::Closing);
    EXPECT_EQ(bus.Doors[3].Stan, tdrzwi::Closing);
    EXPECT_EQ(bus.Doors[2].Stan, tdrzwi::Open); // waits for its bell
    Frames(30);
    EXPECT_EQ(bus.Doors[2].Stan, tdrzwi::Closing);
    Frames(150);
    EXPECT_EQ(d.OpenDoorCount, 0);
    EXPECT_FALSE(d.AnyDoorOpen);
}

TEST_F(DoorsTest, DriversDoorTogglesAtAnySpeed) {
    bus.Naped.Speed = 10;
    Key(act::DriverDoor, true);
    Frame();
    EXPECT_EQ(bus.Pulpit.DriverDoorKey, 1);
    EXPECT_EQ(bus.Doors[0].Stan, tdrzwi::Opening);
    EXPECT_TRUE(Playing(sounds.DoorOpen));
    Key(act::DriverDoor, false);
    Frame();
    Press(act::DriverDoor);
    EXPECT_EQ(bus.Doors[0].Stan, tdrzwi::Closing);
    // Without a driver's door, the key leaves door 0 closed and never sets a direction.
    bus.HasDriverDoor = false;
    bus.Doors[0] = tdrzwi{};
    Press(act::DriverDoor);
    EXPECT_EQ(bus.Doors[0].Stan, tdrzwi::Closed);
    EXPECT_EQ(bus.Doors[0].RightDir, 0); // never asked to move
}

TEST_F(DoorsTest, DoorBrakeAndBrakeLightsWithADoorOpen) {
    struct Case {
        bool doorBrake, parking;
        float brake;
        bool lights;
    } cases[] = {{true, false, 1.01f, true}, {false, true, 1.0f, true}, {false, false, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.doorBrake << c.parking);
        // The controls are rebuilt and re-wired for each case, so a parking brake set in one case
        // does not carry over to the next.
        d = DriverControls{};
        d.settings = &settings, d.controls = &controls, d.input = &input, d.sound = &sound, d.sounds = &sounds;
        d.rig.scene = &scene;
        d.AttachBus(&bus);
        for (tdrzwi& door : bus.Doors) door = tdrzwi{};
        bus.DoorBrake = c.doorBrake;
        if (c.parking) Press(act::ParkingBrake);
        OpenDoor(1);
        EXPECT_FLOAT_EQ(bus.Naped.Brake, c.brake);
        EXPECT_EQ(bus.BrakeLights, c.lights);
    }
}

TEST_F(DoorsTest, EverybodyOffActsOnThePressAndOnlyAtAnOpenDoor) {
    int calls = 0;
    d.links.EverybodyOff = [&] { ++calls; };
    Key(act::EverybodyOff, true);
    Frames(5);
    Key(act::EverybodyOff, false);
    Frame();
    // With every door closed, EverybodyOff has no effect.
    EXPECT_EQ(calls, 0); // doors closed: no service starts
    OpenDoor(2);
    Key(act::EverybodyOff, true);
    Frames(20);
    // The key acts on the press edge only: 20 held frames count once, and a new press counts
    // again.
    EXPECT_EQ(calls, 1); // held: counted once
    Key(act::EverybodyOff, false);
    Frame();
    Press(act::EverybodyOff);
    EXPECT_EQ(calls, 2);
}

TEST_F(DoorsTest, RepairRestoresEveryDoorsLoadedSpeeds) {
    for (size_t k = 0; k <= 3; ++k) {
        bus.Doors[k].LeftSpeed = 40.0 + double(k);
        bus.Doors[k].RightSpeed = 60.0 + double(k);
    }
    // AttachBus runs after the speeds are set, because Repair restores the speeds captured at
    // attach time.
    d.AttachBus(&bus); // as after loading
    RandomSeed(3);
    Key(act::Failure, true);
    // Holding Failure for 40 frames with seed 3 sticks more than three door leaves by setting
    // their speed to 0.
    Frames(40); // held: many leaves stick
    Key(act::Failure, false);
    int stuck = 0;
    for (size_t k = 0; k <= 3; ++k) stuck += (bus.Doors[k].LeftSpeed == 0) + (bus.Doors[k].RightSpeed == 0);
    EXPECT_GT(stuck, 3);
    bus.Naped.Gear = 3;
    Press(act::Repair);
    for (size_t k = 0; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(bus.Doors[k].LeftSpeed, 40.0 + double(k)) << k;
        EXPECT_DOUBLE_EQ(bus.Doors[k].RightSpeed, 60.0 + double(k)) << k;
    }
    // Repair also puts the gearbox back to gear 0.
    EXPECT_EQ(bus.Naped.Gear, 0);
}

// With seed 11, one of the 30 held Failure frames stalls the engine. The stall turns the engine
// off, switches the HUD picture to eng2 and pauses the engine channel.
TEST_F(DoorsTest, AFailureMayStallARunningEngineOnce) {
    bus.Naped.EngineOn = true;
    rig().eng->UseLibMaterial(&engLib, "eng1");
    RandomSeed(11);
    Key(act::Failure, true);
    Frames(30); // a third of the frames stall: one of them does
    Key(act::Failure, false);
    EXPECT_FALSE(bus.Naped.EngineOn);
    EXPECT_EQ(Picture(rig().eng), "eng2");
    EXPECT_EQ(sound.ChannelIsActive(engineChannel), ChannelState::Paused);
}
