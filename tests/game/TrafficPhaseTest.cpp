// Start-up's "Loading traffic" and the frame's traffic step.
#include "GameTestSupport.h"
#include "tests/support/GameFolderCopy.h"
#include "tests/support/JsonFields.h"

#include <cmath>

using namespace zw;
using namespace zwtest;

namespace {
const std::string kMap = "Tralnik_101-1_DP_4.33-13.27";

class TrafficPhaseTest : public GameTest {
  protected:
    // The demo's lanes, vehicle list and car folders in the game's folder.
    void CopyDemoTraffic() {
        // The folder is the installed demo game; only the lane file (.vt1) and vehicle list (.tr1)
        // are copied, while the three car folders are linked as directory symlinks instead of
        // copied. copy_file and create_directory_symlink fail when the target exists, so each test
        // calls this once, before Start.
        fs::path demo = ZW_GAME_DIR;
        fs::create_directories(dir / "Maps");
        for (const char* ext : {".vt1", ".tr1"})
            fs::copy_file(demo / "Maps" / (kMap + ext), dir / "Maps" / (kMap + ext));
        fs::create_directories(dir / "model");
        for (const char* car : {"Kaira", "Pika", "Furgon"})
            fs::create_directory_symlink(demo / "model" / car, dir / "model" / car);
    }
    // MakeGame must run first, because the form it returns is then set up through `game`. Traffic
    // is switched on both in the settings and in the launcher before Startuj runs the start-up
    // phases.
    TZwGameForm& Start() {
        Settings().Game.Traffic = true;
        MakeGame(false).Launcher.MapFile = kMap + ".ms1";
        game->Launcher.TrafficOn = true;
        game->Startuj();
        return *game;
    }
};
} // namespace

// This test never calls Start, so no traffic is loaded and only the trbaza node's transform is
// checked.
TEST_F(TrafficPhaseTest, TheTrafficFramePutsALanePointWhereTheMapHasIt) {
    TZwGameForm& g = MakeGame(false);
    // Lane point (p, q) = (10, 3) stands at local (q, p, 0): scene X = 15 - p, Z = -15 - q.
    Vec3 at = g.trbaza->LocalToWorld({3, 10, 0});
    // Traced: p = 10 and q = 3 give X = 15 - 10 = 5 and Z = -15 - 3 = -18, with Y staying 0.
    EXPECT_NEAR(at.x, 5, 1e-5);
    EXPECT_NEAR(at.y, 0, 1e-5);
    EXPECT_NEAR(at.z, -18, 1e-5);
    // The difference between the images of local (0, 0, 1) and the origin is the node's local Z
    // axis in the scene, which must come out as scene +Y.
    Vec3 up = g.trbaza->LocalToWorld({0, 0, 1}) - g.trbaza->LocalToWorld({0, 0, 0});
    EXPECT_NEAR(up.y, 1, 1e-5);
}

TEST_F(TrafficPhaseTest, LoadsTheMapsTrafficAndDrivesItEveryFrame) {
    CopyDemoTraffic();
    TZwGameForm& g = Start();
    EXPECT_EQ(PhaseResult("Loading traffic"), "      [  OK  ]");
    ASSERT_NE(g.Traffic, nullptr);
    EXPECT_TRUE(g.Launcher.TrafficOn);
    ASSERT_EQ(g.Traffic->VehicleCount, 14);
    EXPECT_EQ(g.Traffic->Parent, g.trbaza);
    // Each loaded vehicle hangs under trbaza, so the node's child count equals VehicleCount.
    EXPECT_EQ(g.trbaza->ChildCount(), 14u);
    LanePos before = g.Traffic->Vehicles[1]->Position;
    for (int f = 0; f < 10; ++f)
        Frame(0.02);
    EXPECT_EQ(g.Traffic->Steps, 10);
    LanePos after = g.Traffic->Vehicles[1]->Position;
    // Param is compared only when the car is still on the same segment, since on a new segment it
    // need not be larger.
    EXPECT_TRUE(after.Seg != before.Seg || after.Param > before.Param);
    // The log is read in binary, so the "\r\n" line ends stay as the game wrote them.
    std::ifstream in(dir / "MapLog.txt", std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("ruch uliczny Maps\\" + kMap + ".vt1\r\n"), std::string::npos);
    EXPECT_NE(log.find("koniec ruchu\r\n"), std::string::npos);
}

TEST_F(TrafficPhaseTest, ALaneFileErrorLeavesNoTrafficAndSwitchesItOff) {
    CopyDemoTraffic();
    fs::remove(dir / "Maps" / (kMap + ".vt1"));
    // A short hand-written lane file that the loader rejects takes the demo's place; the vehicle
    // list is left intact.
    WriteText(dir / "Maps" / (kMap + ".vt1"), "2\n1 2 40\n2 1 40\n2\n0 0 1 0\n");
    TZwGameForm& g = Start();
    EXPECT_EQ(PhaseResult("Loading traffic"), "      [ FAIL ]");
    EXPECT_EQ(g.Traffic, nullptr);
    EXPECT_FALSE(g.Launcher.TrafficOn);
    EXPECT_EQ(g.trbaza->ChildCount(), 0u);
    // Start-up goes on to later phases after the traffic phase fails.
    EXPECT_EQ(PhaseResult("Configuring controls"), "      [  OK  ]");
    Frame(0.02);
    // After one frame with Traffic null, no log line may mention the traffic step.
    for (const std::string& l : LogLines())
        EXPECT_EQ(l.find("Traffic.Rusz"), std::string::npos) << l;
}

TEST_F(TrafficPhaseTest, AMissingVehicleListSwitchesTrafficOffWithoutLoading) {
    CopyDemoTraffic();
    fs::remove(dir / "Maps" / (kMap + ".tr1"));
    TZwGameForm& g = Start();
    // A missing vehicle list is not a failure: the phase still reports OK, yet nothing loads and
    // TrafficOn is cleared.
    EXPECT_EQ(PhaseResult("Loading traffic"), "      [  OK  ]");
    EXPECT_EQ(g.Traffic, nullptr);
    EXPECT_FALSE(g.Launcher.TrafficOn);
}

// The whole program, headless, with traffic on: every frame of the trace
// carries the node step and the fourteen demo cars.
TEST(TrafficTrace, EveryFrameHoldsTheNodeStepAndTheCars) {
    zwtest::GameFolderCopy game;
    // The run is headless with a fixed clock and seed, 30 frames of 0.05 s each, and it must exit
    // with code 0.
    ASSERT_EQ(game.Run("--headless --autostart --dt 0.05 --clock 06:58:00 --seed 7 --frames 30 "
                       "--set Game.Traffic=1 --trace trace.ndjson")
                  .code,
              0);
    auto lines = game.Lines("trace.ndjson");
    ASSERT_EQ(lines.size(), 30u);
    double prevP = 0, prevQ = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // Each trace line's traffic array must start with an F record; the V records are only
        // counted after that point.
        size_t at = l.find("\"traffic\":[{\"rec\":\"F\"");
        ASSERT_NE(at, std::string::npos) << l;
        // The F record's frame counter starts at 1, so line i carries i + 1.
        EXPECT_EQ(zwtest::JsonValue(l, "frame", "traffic"), std::to_string(i + 1));
        size_t cars = 0;
        for (size_t v = l.find("\"rec\":\"V\"", at); v != std::string::npos;
             v = l.find("\"rec\":\"V\"", v + 1))
            ++cars;
        EXPECT_EQ(cars, 14u);
        // Car 1 moves by at most its speed times the frame (the first frame is 0 s).
        std::string car1 = l.substr(l.find("\"rec\":\"V\"", at));
        double p = std::stod(zwtest::JsonValue(car1, "p")), q = std::stod(zwtest::JsonValue(car1, "q"));
        double speed = std::stod(zwtest::JsonValue(car1, "speed"));
        if (i > 0) {
            // A car at speed 10 may move at most 10 * 0.05 + 0.011 = 0.511 between two lines.
            EXPECT_LE(std::hypot(p - prevP, q - prevQ), speed * 0.05 + 0.011) << l;
        }
        // This is the same p-to-X mapping as in the first test, here checked on a moving car.
        EXPECT_NEAR(std::stod(zwtest::JsonValue(car1, "X")), 15 - p, 1e-3);
        prevP = p, prevQ = q;
    }
}
