// The vehicle phase: the demo buses in the game with the settings' options,
// the player's bus set up whatever its files did, and the bus's frame steps.
#include "GameTestSupport.h"

#include "bus/tbusz.h"
#include "util/JsonWriter.h"

using namespace zw;
using namespace zwtest;

namespace {

class VehiclePhase : public GameTest {
  protected:
    // The demo bus `from` as the game's "Test Bus" with its set "Plofmar".
    TZwGameForm& Start(const char* from, bool realBus = false, const std::string& desc = "") {
        fs::create_directories(dir / "model");
        fs::copy(fs::path(ZW_GAME_DIR) / "model" / from, dir / "model" / "Test Bus",
                 fs::copy_options::recursive);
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
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(g.dr[size_t(k)]->Visible()) << k;
    // The start pose: the route's start for bus 1 (this test's route has none).
    ASSERT_NE(g.Miasto, nullptr);
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, g.Miasto->BusStart[1].X);
    EXPECT_DOUBLE_EQ(b.RearAxlePt.y, g.Miasto->BusStart[1].Z);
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
    for (const std::string& l : LogLines())
        named = named || l.find("Bus[1].WczytajOpis: EConvertError: ") != std::string::npos;
    EXPECT_TRUE(named);
    ASSERT_NE(g.Bus[1], nullptr);
    tbusz& b = *g.Bus[1];
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, g.Miasto->BusStart[1].X);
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
    EXPECT_FLOAT_EQ(g.Bus[1]->BusRoot->Position().x, float(g.Miasto->BusStart[1].X));
}

TEST_F(VehiclePhase, TheFrameOpensADoorAndPlacesTheBus) {
    TZwGameForm& g = Start("Orvena City", true);
    tbusz& b = *g.Bus[1];
    b.Doors[1].Otworz();
    for (int i = 0; i < 150; ++i)
        Frame(0.02);
    EXPECT_EQ(b.Doors[1].Stan, tdrzwi::Open);
    EXPECT_DOUBLE_EQ(b.Doors[1].LeftAngle, 85);
    EXPECT_FLOAT_EQ(b.BusRoot->Position().x, float(g.Miasto->BusStart[1].X));
    EXPECT_FLOAT_EQ(b.BusRoot->Position().z, float(g.Miasto->BusStart[1].Z));
}

// The run's trace carries the doors each frame; the state dump the bus.
TEST_F(VehiclePhase, TraceAndStateDumpShowTheBus) {
    TZwGameForm& g = Start("Orvena City", true);
    g.Bus[1]->Doors[2].Otworz();
    Frame(0.5); // left leaf at the default 35 degrees a second, right at the file's DV 40
    JsonWriter w;
    w.BeginObject();
    g.WriteTraceFields(w);
    w.EndObject();
    EXPECT_NE(w.Text().find("\"Doors\":[[0,0,0],[0,0,0],[2,17.5,20],[0,0,0]]"), std::string::npos)
        << w.Text();
    w.Clear();
    w.BeginObject();
    g.WriteDumpState(w);
    w.EndObject();
    for (const char* want : {"\"bus\":{\"Folder\":\"Test Bus\",\"Set\":\"Plofmar\",", "\"DoorCount\":3,",
                             "\"RearAxlePt\":{\"x\":0,\"y\":0,"})
        EXPECT_NE(w.Text().find(want), std::string::npos) << want << "\n" << w.Text();
}

// The route's start for bus 1 places the player's bus; the map's fuel
// allowance fills its tank when the launcher's fuel is "0".
TEST_F(VehiclePhase, TheRoutesStartAndTheMapsFuel) {
    WriteText(dir / "Maps" / "Mini.ms1", "1\n600,600\nPP 120\n");
    WriteText(dir / "Maps" / "Mini.rs1", "## a start and nothing else\nA1 -190,-3,90\n");
    fuelText = "0";
    fs::create_directories(dir / "model");
    fs::copy(fs::path(ZW_GAME_DIR) / "model" / "Orvena City", dir / "model" / "Test Bus",
             fs::copy_options::recursive);
    fs::copy(fs::path(ZW_GAME_DIR) / "BusEngine", dir / "BusEngine", fs::copy_options::recursive);
    TZwGameForm& g = MakeGame(false);
    g.NewBus = nullptr;
    g.Launcher.MapFile = "Mini.ms1";
    g.Launcher.RouteFile = "Mini.rs1";
    g.Launcher.TextureSet = "Plofmar";
    g.Launcher.FuelText = "0";
    g.Startuj();
    tbusz& b = *g.Bus[1];
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, 205); // 15 - x
    EXPECT_DOUBLE_EQ(b.RearAxlePt.y, -18); // y - 15
    EXPECT_DOUBLE_EQ(b.Heading, 90);
    EXPECT_NEAR(b.FrontAxlePt.y, -18 + 5.9, 1e-9);
    EXPECT_DOUBLE_EQ(g.Timers.FuelLeft, 120);
    Frame(0.02);
    EXPECT_FLOAT_EQ(b.BusRoot->Position().x, 205);
    EXPECT_FLOAT_EQ(b.BusRoot->Position().z, -18);
}
