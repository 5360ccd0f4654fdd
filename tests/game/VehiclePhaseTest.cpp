// The vehicle phase: the demo buses in the game with the settings' options,
// the player's bus set up whatever its files did, and the bus's frame steps.
#include "GameTestSupport.h"

#include "bus/tbusz.h"

using namespace zw;
using namespace zwtest;

namespace {

class VehiclePhase : public GameTest {
protected:
    // The demo bus `from` as the game's "Test Bus" with its set "Plofmar".
    TZwGameForm& Start(const char* from, bool realBus = false, const std::string& desc = "") {
        fs::create_directories(dir / "model");
        fs::copy(fs::path(ZW_GAME_DIR) / "model" / from, dir / "model" / "Test Bus", fs::copy_options::recursive);
        fs::copy(fs::path(ZW_GAME_DIR) / "BusEngine", dir / "BusEngine", fs::copy_options::recursive);
        if (!desc.empty()) WriteText(dir / "model" / "Test Bus" / "desc.bs1", desc);
        TZwGameForm& g = MakeGame(false);
        if (realBus) g.NewBus = nullptr;
        g.Launcher.TextureSet = "Plofmar";
        g.Launcher.FuelText = fuelText;
        g.Startuj();
        return g;
    }
    std::string fuelText = "100";
};

} // namespace

TEST_F(VehiclePhase, TheArticulatedDemoBusWithTheSettingsOptions) {
    Settings().Graphics._3DDashboard = true;
    Settings().Game.AutoTransmission = true;
    Settings().Game.InertialForcePower = 7;
    Settings().Game.Navigation = true;
    fuelText = "1000";
    TZwGameForm& g = Start("Orvena Duo");
    EXPECT_EQ(PhaseResult("Loading vehicles"), "      [  OK  ]");
    ASSERT_NE(g.Bus[1], nullptr);
    tbusz& b = *g.Bus[1];
    EXPECT_EQ(b.Folder, "Test Bus");
    EXPECT_TRUE(b.Articulated);
    EXPECT_EQ(b.DoorCount, 4);
    EXPECT_TRUE(b.Dashboard3D);
    EXPECT_TRUE(b.Naped.AutoShift);
    EXPECT_DOUBLE_EQ(b.BodyRollFactor, 0.35);
    EXPECT_DOUBLE_EQ(g.Timers.FuelLeft, 300); // the launcher's 1000 litres, in a 300-litre tank
    EXPECT_TRUE(b.NavArrow->Visible());
    EXPECT_TRUE(g.hud_dist->Visible());
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(g.dr[size_t(k)]->Visible()) << k;
    // The start pose: the bus root's own place while there is no route.
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, 15);
    EXPECT_DOUBLE_EQ(b.RearAxlePt.y, -15);
    // The cameras ride on the bus: the cabin one looks ahead, the chase one above.
    EXPECT_EQ(g.CabinCamera->Parent(), b.DriverSeat);
    EXPECT_EQ(g.GLCamera1->Parent(), b.ChaseMount);
    EXPECT_EQ(g.GLCamera1->Target(), b.ChaseMount);
    Vec3 look = g.CabinCamera->AbsoluteDirection();
    EXPECT_GT(look.x, 0.9f); // heading 0 is the scene's +X
    EXPECT_LT(look.y, 0);    // a little down to the road
    EXPECT_GT(g.GLCamera1->AbsolutePosition().y, 3);
    EXPECT_LT(g.GLCamera1->AbsolutePosition().x, b.BusRoot->AbsolutePosition().x);
    EXPECT_EQ(g.cam_d_l->Parent(), b.BodyNode);
}

TEST_F(VehiclePhase, ARigidBusWithThreeDoorsHidesTheFourthIconAndTheDistance) {
    TZwGameForm& g = Start("Orvena City");
    tbusz& b = *g.Bus[1];
    EXPECT_EQ(b.DoorCount, 3);
    EXPECT_TRUE(g.dr[3]->Visible());
    EXPECT_FALSE(g.dr[4]->Visible());
    EXPECT_FALSE(g.hud_dist->Visible());
    EXPECT_FALSE(b.NavArrow->Visible());
    EXPECT_FALSE(b.Naped.AutoShift);
    EXPECT_FALSE(b.Dashboard3D);
    EXPECT_DOUBLE_EQ(g.Timers.FuelLeft, 100);
}

// A bad number in the description fails the phase, but the player's bus still
// stands at its start pose with its lights off, its cameras, gearbox setting
// and fuel: the engine does not stop on the first fuel tick.
TEST_F(VehiclePhase, ABadDescriptionStillGivesTheBusItsPoseCamerasAndFuel) {
    Settings().Game.AutoTransmission = true;
    TZwGameForm& g = Start("Orvena City", false, "MO \"orvena.3ds\"\nO1 5.90\nPB 200\nKD nine\nCZ 60\n");
    EXPECT_EQ(PhaseResult("Loading vehicles"), "      [ FAIL ]");
    bool named = false;
    for (const std::string& l : LogLines()) named = named || l.find("Bus[1].WczytajOpis: EConvertError: ") != std::string::npos;
    EXPECT_TRUE(named);
    ASSERT_NE(g.Bus[1], nullptr);
    tbusz& b = *g.Bus[1];
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, 15);
    EXPECT_FALSE(b.P1->Visible());
    EXPECT_EQ(g.CabinCamera->Parent(), b.DriverSeat);
    EXPECT_TRUE(b.Naped.AutoShift);
    EXPECT_DOUBLE_EQ(g.Timers.FuelLeft, 100);
    EXPECT_EQ(b.FuelTank, 200);
    EXPECT_EQ(b.Capacity, 30);
    // The texture set still came after the failed description.
    EXPECT_EQ(b.CabinDoor, 2);
}

TEST_F(VehiclePhase, AMissingBusFolderStillGivesABusToDrive) {
    TZwGameForm& g = MakeGame(false);
    g.NewBus = nullptr;
    g.Launcher.FuelText = "50";
    g.Startuj();
    EXPECT_EQ(PhaseResult("Loading vehicles"), "      [ FAIL ]");
    ASSERT_NE(g.Bus[1], nullptr);
    EXPECT_DOUBLE_EQ(g.Timers.FuelLeft, 50); // the default 250-litre tank
    Frame(0.02);                      // the frame steps run on it
    EXPECT_FLOAT_EQ(g.Bus[1]->BusRoot->Position().x, 15);
}

TEST_F(VehiclePhase, TheFrameOpensADoorAndPlacesTheBus) {
    TZwGameForm& g = Start("Orvena City", true);
    tbusz& b = *g.Bus[1];
    b.Doors[1].Otworz();
    for (int i = 0; i < 150; ++i) Frame(0.02);
    EXPECT_EQ(b.Doors[1].Stan, tdrzwi::Open);
    EXPECT_DOUBLE_EQ(b.Doors[1].LeftAngle, 85);
    EXPECT_FLOAT_EQ(b.BusRoot->Position().x, 15);
    EXPECT_FLOAT_EQ(b.BusRoot->Position().z, -15);
}
