// The demo buses as the game loads them: every part found, every line read,
// nothing missing; the traffic cars load with the defaults.
#include "bus/tbusz.h"
#include "platform/scene/Scene.h"
#include "shell/LogSysInfo.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace zw;
namespace fs = std::filesystem;

namespace {

// One demo bus and texture set, with the door count and the articulation the loaded bus must
// report; the bus and set names also name the test instance.
struct DemoCase {
    const char* bus;
    const char* set;
    int doors;
    bool articulated;
};

class DemoBusLoad : public ::testing::TestWithParam<DemoCase> {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        // The working folder and the app folder both point at the game folder, so the bus's
        // relative model and texture paths resolve as in the game; TearDown restores the old
        // folder.
        fs::current_path(ZW_GAME_DIR);
        SetAppDir(ZW_GAME_DIR);
        // The log file name carries the process id, so test processes running side by side write
        // separate logs; Clear starts each test with an empty log so the counts below see only
        // this test's lines.
        logName_ =
            (fs::temp_directory_path() / ("zw_demobus_" + std::to_string(::getpid()) + ".txt")).string();
        log_ = std::make_unique<tzdlogger>(logName_);
        log_->Clear();
        // The scene nodes and the log are set on the member bus before any test calls Init or
        // loads a description.
        bus_.SceneParent = scene_.Root().Add<SceneNode>("srsw");
        bus_.GlassRoot = scene_.Root().Add<SceneNode>("szybki");
        bus_.Log = log_.get();
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove(logName_);
    }
    std::vector<std::string> LogLines() const {
        std::ifstream f(logName_, std::ios::binary);
        std::vector<std::string> out;
        for (std::string l; std::getline(f, l);) {
            // A trailing carriage return is dropped so lines written with Windows line ends
            // compare equal to the plain strings below.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
    // Counts the log lines that start with prefix: rfind from position 0 can only match at the
    // start, so "A " counts "A 12" but not "xA ".
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : LogLines())
            n += l.rfind(prefix, 0) == 0;
        return n;
    }

    Scene scene_;
    tbusz bus_;
    std::unique_ptr<tzdlogger> log_;
    std::string logName_;
    fs::path old_;
};

// A file that cannot be opened counts 0 lines, because getline fails at once.
int FileLines(const std::string& path) {
    std::ifstream f(ResolvePath(path), std::ios::binary);
    int n = 0;
    for (std::string l; std::getline(f, l);)
        ++n;
    return n;
}

} // namespace

TEST_P(DemoBusLoad, StandsCompleteWithEveryLineRead) {
    const DemoCase& c = GetParam();
    tbusz& b = bus_;
    // The pose is set after Init and before the description is read, so loading places the bus
    // there; RearAxlePt.x is checked against PosX = 40 below.
    b.Init();
    b.Dashboard3D = true;
    b.PosX = 40;
    b.PosY = -20;
    b.Heading = 30;
    b.WczytajOpis(c.bus, c.set);
    b.WczytajTeksture(c.bus, c.set);
    EXPECT_EQ(b.DoorCount, c.doors);
    EXPECT_TRUE(b.HasDriverDoor);
    EXPECT_EQ(b.Articulated, c.articulated);
    EXPECT_EQ(b.HasBellows, c.articulated);
    EXPECT_GT(b.Wheelbase, 4);
    EXPECT_TRUE(b.Dashboard3D);
    EXPECT_NE(b.Pulpit.Gauges[1].Needle, nullptr);
    EXPECT_NE(b.Pulpit.Gauges[2].Needle, nullptr);
    EXPECT_GT(b.MainGlass2->TriangleCount(), 0u);
    EXPECT_GT((c.articulated ? b.TrailerGlass3 : b.MainGlass3)->TriangleCount(), 0u);
    for (int k = 0; k < SW_Count; ++k)
        EXPECT_GT(b.MainLights[size_t(k)]->TriangleCount() + b.TrailerLights[size_t(k)]->TriangleCount(), 0u)
            << kBusLightPartNames[k];
    for (int i = 1; i <= 4; ++i)
        EXPECT_GT(b.CabinDoorParts[size_t(i)]->TriangleCount(), 0u);
    EXPECT_GE(b.ExtraCount, 1);
    EXPECT_NE(b.InteriorPart, nullptr);
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, 40);
    EXPECT_EQ(b.CabinDoor, 2);

    // The loader's log lines for the description and the texture set carry these backslash labels;
    // each count must equal its file's line count, so every line logged once.
    std::string label = std::string("model\\") + c.bus + "\\desc.bs1[";
    std::string setLabel = std::string("model\\") + c.bus + "\\" + c.set + "\\desc.ts1[";
    EXPECT_EQ(Count(label), FileLines(std::string(ZW_GAME_DIR) + "/model/" + c.bus + "/desc.bs1"));
    EXPECT_EQ(Count(setLabel),
              FileLines(std::string(ZW_GAME_DIR) + "/model/" + c.bus + "/" + c.set + "/desc.ts1"));
    // Each of the four marks "A " to "D " must be logged exactly once per load.
    for (const char* mark : {"A ", "B ", "C ", "D "})
        EXPECT_EQ(Count(mark), 1) << mark;
    // The demo is complete: no texture or model is missing, nothing refused.
    for (const std::string& l : LogLines()) {
        // Any log line holding one of these substrings fails the case and is printed with the
        // failure.
        EXPECT_EQ(l.find("cla- "), std::string::npos) << l;
        EXPECT_EQ(l.find("ignored"), std::string::npos) << l;
        EXPECT_EQ(l.find("byzydura"), std::string::npos) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoBusLoad,
                         ::testing::Values(DemoCase{"Orvena City", "Plofmar", 3, false},
                                           DemoCase{"Orvena City", "Miejski", 3, false},
                                           DemoCase{"Orvena Duo", "Plofmar", 4, true},
                                           DemoCase{"Orvena Duo", "Miejski", 4, true}),
                         [](const auto& param) {
                             // Test names may not contain spaces, so "Orvena City" with set
                             // "Plofmar" becomes "Orvena_City_Plofmar".
                             std::string n = std::string(param.param.bus) + "_" + param.param.set;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// A traffic car chosen as the player's bus: no texture set, no dashboard,
// only a body and its axles; it loads with the defaults, says what it lacks
// and drives (it steers: it has a wheelbase).
TEST_F(DemoBusLoad, TrafficCarsLoadWithTheDefaultsAndDrive) {
    // Each car gets its own local bus on the fixture's scene nodes and log; the member bus is left
    // unloaded.
    for (const char* car : {"Furgon", "Kaira", "Pika"}) {
        SCOPED_TRACE(car);
        tbusz b;
        b.SceneParent = bus_.SceneParent;
        b.GlassRoot = bus_.GlassRoot;
        b.Log = log_.get();
        b.Init();
        b.Dashboard3D = true;
        EXPECT_NO_THROW(b.WczytajOpis(car, ""));
        // Loading the description with an empty set must not throw, while the texture set "none"
        // must throw.
        EXPECT_ANY_THROW(b.WczytajTeksture(car, "none"));
        EXPECT_EQ(b.DoorCount, 0);
        // Dashboard3D was asked for but ends false: the loaded car leaves the option off.
        EXPECT_FALSE(b.Dashboard3D);
        EXPECT_GT(b.Wheelbase, 2);
        ASSERT_NE(b.MainModel, nullptr);
        EXPECT_GT(b.MainModel->TriangleCount(), 0u);
        EXPECT_FALSE(b.WheelThirdLeft->Visible());
        b.Naped.EngineOn = true;
        b.Naped.Gear = 1;
        b.Naped.Throttle = 0.5f;
        b.Steer = 5;
        // 300 steps of 0.02 s drive six simulated seconds, with Policz run before Rusz in each
        // step.
        for (int i = 0; i < 300; ++i)
            b.Policz(0.02), b.Rusz(0.02);
        EXPECT_GT(b.Naped.Speed, 1);
        EXPECT_GT(b.Heading, 10); // it turned
    }
    // What a car lacks is logged, not fatal: its tyre pictures, plates, no set.
    int gaps = 0;
    // The log is shared, so the gaps are counted over all three cars together.
    for (const std::string& l : LogLines())
        gaps += l.rfind("cla- ", 0) == 0;
    EXPECT_GT(gaps, 0);
}

// Doors swinging and every dashboard input changing: once warm, a frame's
// doors and dashboard allocate nothing and write nothing to the log.
TEST_F(DemoBusLoad, DoorsAndDashboardFramesAllocateNothing) {
    if (!HeapCounting()) GTEST_SKIP() << "allocations are not counted in this build";
    tbusz& b = bus_;
    b.Init();
    b.Dashboard3D = true;
    b.WczytajOpis("Orvena Duo", "Plofmar");
    b.WczytajTeksture("Orvena Duo", "Plofmar");
    ASSERT_TRUE(b.Dashboard3D);
    // Ten warm-up frames let any first-use allocations happen before the count starts.
    for (int i = 0; i < 10; ++i)
        b.Rusz(0.016);
    const size_t logLines = LogLines().size();
    const uint64_t before = HeapAllocationTotal();
    // Doors open at frames 0 and 400 and close at 200; the indicator cycles 0 to 3 every 40
    // frames, one of the door keys 1 to 4 flips each frame, the starter toggles every 50, and
    // speed climbs from 0 to 19.8.
    for (int i = 0; i < 600; ++i) {
        if (i % 200 == 0)
            for (tdrzwi& d : b.Doors)
                (i / 200) % 2 ? d.Zasun() : d.Otworz();
        b.Indicator = (i / 40) % 4;
        b.Pulpit.DoorKey[size_t(1 + i % 4)] ^= 1;
        b.Pulpit.StarterKey = (i / 50) % 2;
        b.Naped.Speed = float(i % 100) * 0.2f;
        b.Rusz(0.016);
    }
    // An unchanged allocation total and log length mean the 600 frames allocated nothing and
    // logged nothing.
    EXPECT_EQ(HeapAllocationTotal(), before);
    EXPECT_EQ(LogLines().size(), logLines);
    EXPECT_EQ(b.Doors[1].Stan, tdrzwi::Open); // the last command was to open, long enough ago
}
