// Both demo buses driven headless by a script of the demo key table's codes
// (fixtures/demo_drive.txt): the drive runs to its end without a trap in the
// engine log, and its trace shows what each key did.
#include "tests/support/GameFolderCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& p) { return zwtest::ReadLines(p); }

class DemoDriveTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        dir = game.dir;
        ASSERT_FALSE(dir.empty());
        std::ofstream(dir / "config.ini", std::ios::binary)
            << "[Main]\r\nModel=" << GetParam() << "\r\nTexture=Plofmar\r\n"
            << "[Game]\r\nBlinkerAutoOff=1\r\nWheelAutoCenter=1\r\nSteeringWheelSens=10\r\nAccPedalSens="
               "10\r\n";
    }
    zwtest::GameFolderCopy game{"zwdrive"};
    fs::path dir;
};

// A number or a word of one frame's trace line: "\"key\":value".
std::string Value(const std::string& line, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("\"" + key + "\":(\\[[^\\]]*\\]|[^,}]*)"))) return "";
    return m[1].str();
}
double Number(const std::string& line, const std::string& key) {
    std::string v = Value(line, key);
    return v.empty() ? NAN : std::stod(v);
}

} // namespace

TEST_P(DemoDriveTest, ScriptedDriveRunsWithoutATrap) {
    std::string script = std::string(ZW_TEST_DIR) + "/controls/fixtures/demo_drive.txt";
    zwtest::CommandResult r =
        zwtest::RunCommand((dir / "zwolta").string() +
                           " --headless --autostart --frames 1350 --dt 0.02 --clock 06:58:00"
                           " --seed 7 --script " +
                           script + " --trace " + (dir / "trace.ndjson").string() + " 2>&1");
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> log = Lines(dir / "zwlog.txt");
    ASSERT_FALSE(log.empty());
    bool vehicles = false;
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].find(">>> Error at"), std::string::npos) << log[i];
        if (log[i] == "    > Loading vehicles") {
            vehicles = true;
            ASSERT_LT(i + 1, log.size());
            EXPECT_EQ(log[i + 1].find("[ FAIL ]"), std::string::npos) << log[i + 1];
        }
    }
    EXPECT_TRUE(vehicles);

    // What the keys did, frame by frame (50 frames a second).
    std::vector<std::string> trace = Lines(dir / "trace.ndjson");
    ASSERT_EQ(trace.size(), 1350u);
    auto at = [&](double seconds) -> const std::string& { return trace[size_t(seconds * 50)]; };
    EXPECT_EQ(Value(at(2.0), "keys"), "[49]");   // S held: the starter
    EXPECT_EQ(Value(at(3.0), "Gear"), "1");      // A twice: neutral, then first
    EXPECT_EQ(Value(at(7.2), "Indicator"), "2"); // the turn's start keeps the indicator
    EXPECT_GT(Number(at(10.5), "Speed"), 3);
    double turned = Number(at(10.5), "Heading") - Number(at(6.5), "Heading");
    EXPECT_LT(turned, -30) << "the bus turned left";
    EXPECT_EQ(Value(at(10.5), "Indicator"), "0");  // and the wheel's return cancelled it
    EXPECT_EQ(Value(at(12.0), "keys"), "[62,64]"); // End and Ctrl (code 17)
    EXPECT_EQ(Value(at(14.9), "Speed"), "0");
    EXPECT_GT(Number(at(14.9), "RPM"), 0) << "the clutch kept the engine running";
    EXPECT_EQ(Value(at(15.4), "ParkingBrake"), "true");
    EXPECT_EQ(Value(at(16.1), "keys"), "[3,21]"); // Shift (code 16) with Left
    EXPECT_EQ(Value(at(19.9), "DoorOpen"), "[true,true,false,false]");
    // The rigid bus kneels ("PL 1"); the articulated one cannot.
    EXPECT_EQ(Value(at(19.9), "KneelState"), std::string(GetParam()) == "Orvena City" ? "-3" : "0");
    EXPECT_EQ(Value(at(17.5), "ViewCamera"), "\"cam_l_l\"");
    EXPECT_EQ(Value(at(18.5), "ViewCamera"), "\"cam_l_r\"");
    EXPECT_EQ(Value(at(19.6), "ViewCamera"), "\"GLCamera1\"");
    EXPECT_EQ(Value(at(20.2), "ViewCamera"), "\"CabinCamera\"");
    EXPECT_EQ(Value(at(26.9), "OpenDoorCount"), "0");
    EXPECT_EQ(Value(at(25.2), "ParkingBrake"), "false");
    EXPECT_EQ(Value(at(26.9), "RPM").substr(0, 1), "0") << "S pressed: the engine stopped";
}

INSTANTIATE_TEST_SUITE_P(DemoBuses, DemoDriveTest, ::testing::Values("Orvena City", "Orvena Duo"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param).substr(7);
                         });
