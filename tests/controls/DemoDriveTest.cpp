// Both demo buses driven headless by a script of the demo key table's codes
// (fixtures/demo_drive.txt): the drive runs to its end without a trap in the
// engine log.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

class DemoDriveTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zwdrive-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::copy(ZW_GAME_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* f : {"config.ini", "zwlog.txt", "MapLog.txt"}) fs::remove(dir / f);
        std::ofstream(dir / "config.ini", std::ios::binary)
            << "[Main]\r\nModel=" << GetParam() << "\r\nTexture=Plofmar\r\n"
            << "[Game]\r\nBlinkerAutoOff=1\r\nWheelAutoCenter=1\r\nSteeringWheelSens=10\r\nAccPedalSens=10\r\n";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

} // namespace

TEST_P(DemoDriveTest, ScriptedDriveRunsWithoutATrap) {
    std::string script = std::string(ZW_TEST_DIR) + "/controls/fixtures/demo_drive.txt";
    zwtest::CommandResult r = zwtest::RunCommand((dir / "zwolta").string() +
                                                 " --headless --autostart --frames 1350 --dt 0.02 --clock 06:58:00"
                                                 " --seed 7 --script " + script + " 2>&1");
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
}

INSTANTIATE_TEST_SUITE_P(DemoBuses, DemoDriveTest, ::testing::Values("Orvena City", "Orvena Duo"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param).substr(7); });
