// Seeing inside a run from outside: --trace, --dump-state and --set on the
// whole program, headless.
#include "tests/support/GameFolderCopy.h"
#include "tests/support/JsonFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

using zwtest::GameFolderCopy;
using zwtest::JsonValue;

namespace {
// Ends in a space so that each test can append its own options.
const char* kRun = "--headless --autostart --dt 0.05 --clock 06:58:00 --seed 7 ";
}

TEST(RunInsightTest, TraceHasOneObjectPerFrameOnTheFrameClock) {
    GameFolderCopy game;
    ASSERT_EQ(game.Run(std::string(kRun) + "--frames 40 --trace trace.ndjson").code, 0);
    auto lines = game.Lines("trace.ndjson");
    ASSERT_EQ(lines.size(), 40u);
    // The game clock starts at the route's start time ("RB 4:33" of the demo
    // map's own route), whatever --clock says the computer's time is.
    const double start = (4 * 3600 + 33 * 60) / 86400.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        ASSERT_EQ(l.front(), '{') << l;
        ASSERT_EQ(l.back(), '}') << l;
        // Frames are numbered from 1, so line i holds frame i + 1.
        EXPECT_EQ(JsonValue(l, "frame"), std::to_string(i + 1));
        double t = std::stod(JsonValue(l, "t")), dt = std::stod(JsonValue(l, "dt"));
        // The frame clock's first frame comes as it starts: deltaTime 0.
        EXPECT_NEAR(dt, i == 0 ? 0.0 : 0.05, 1e-12) << l;
        // t starts at 0 and grows by dt, so frame 40 has t = 1.95.
        EXPECT_NEAR(t, 0.05 * double(i), 1e-9) << l;
        // The game clock follows the frames.
        EXPECT_NEAR(std::stod(JsonValue(l, "GameTime")), start + t / 86400.0, 0.06 / 86400.0) << l;
        EXPECT_EQ(JsonValue(l, "Paused"), "false");
    }
}

TEST(RunInsightTest, DumpStateHoldsTheRunTheSettingsAndTheLauncher) {
    GameFolderCopy game;
    // The section and key of "game.accpedalsens" are written in lower case, yet the dump shows
    // AccPedalSens 13, so --set matches names regardless of letter case.
    ASSERT_EQ(game.Run(std::string(kRun) +
                       "--frames 12 --dump-state state.json --set Game.HUD=1 --set game.accpedalsens=13 "
                       "--set Launcher.edFuel=50 --set Launcher.edLinia=101 --set Graphics.Resolution=1024x768")
                  .code,
              0);
    std::string s = game.Read("state.json");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), '\n');
    EXPECT_EQ(JsonValue(s, "frames", "run"), "12");
    EXPECT_EQ(JsonValue(s, "dt", "run"), "0.05");
    EXPECT_EQ(JsonValue(s, "seed", "run"), "7");
    // "frames" records that the run ended because the frame count ran out.
    EXPECT_EQ(JsonValue(s, "ended", "run"), "\"frames\"");
    EXPECT_EQ(JsonValue(s, "HUD", "settings"), "true");
    EXPECT_EQ(JsonValue(s, "AccPedalSens", "settings"), "13");
    EXPECT_EQ(JsonValue(s, "Resolution", "settings"), "\"1024x768\"");
    EXPECT_EQ(JsonValue(s, "Map", "settings"), "\"Tralnik_101-1_DP_4.33-13.27.ms1\"");
    EXPECT_EQ(JsonValue(s, "edFuel", "launcher"), "\"50\"");
    EXPECT_EQ(JsonValue(s, "BusFolder", "launcher"), "\"Orvena City\"");
    EXPECT_EQ(JsonValue(s, "edLinia", "launcher"), "\"101\"");
    EXPECT_NE(JsonValue(s, "Linia1", "Kierunki"), "\"\"") << "the route's first direction has a text";
    // The settings were applied as if chosen in the launcher, so Start saved them.
    std::string ini = game.Read("config.ini");
    EXPECT_NE(ini.find("HUD=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("AccPedalSens=13"), std::string::npos) << ini;
    // Launcher fields such as edFuel are not written to config.ini.
    EXPECT_EQ(ini.find("edFuel"), std::string::npos) << ini;
}

TEST(RunInsightTest, ARouteChosenBySetIsReadAsIfPickedInTheLauncher) {
    GameFolderCopy game;
    ASSERT_EQ(game.Run(std::string(kRun) +
                       "--frames 2 --dump-state state.json --trace trace.ndjson "
                       "--set Launcher.cbxRoute=Tralnik_101-1_DP_4.33-13.27_wieczor.rs1")
                  .code,
              0);
    std::string s = game.Read("state.json");
    EXPECT_EQ(JsonValue(s, "RouteFile", "launcher"), "\"Tralnik_101-1_DP_4.33-13.27_wieczor.rs1\"");
    // No --set gives a line here; it comes from the chosen route file.
    EXPECT_EQ(JsonValue(s, "edLinia", "launcher"), "\"102\"") << "the route file's line number";
    // The evening working starts at 22:05: the game clock with it.
    auto lines = game.Lines("trace.ndjson");
    ASSERT_FALSE(lines.empty());
    // 22:05 is 1325 minutes, divided by 1440 minutes in a day.
    EXPECT_NEAR(std::stod(JsonValue(lines[0], "GameTime")), (22 * 60 + 5) / 1440.0, 1e-6);
}

// Covers a misspelt section, a misspelt key, a bad true/false value, an out-of-range number, a bad
// resolution, an unknown launcher field, an out-of-range launcher value, and a setting with no
// section or value.
TEST(RunInsightTest, ABadSetEndsWithCodeTwoNamingWhatIsWrong) {
    struct Case {
        const char* set;
        const char* named;
    } cases[] = {
        {"Gmae.HUD=1", "Gmae"},
        {"Game.HDU=1", "HDU"},
        {"Game.HUD=maybe", "maybe"},
        {"Game.AccPedalSens=21", "AccPedalSens"},
        {"Graphics.Resolution=1x1", "1x1"},
        {"Launcher.edNoSuch=1", "edNoSuch"},
        {"Launcher.trbAccPedalSens=99", "99"},
        {"HUD", "HUD"},
    };
    GameFolderCopy game;
    for (const Case& c : cases) {
        // Every case must end with exit code 2 and an output that names the offending part.
        auto r = game.Run(std::string("--headless --quit --set ") + c.set, true);
        EXPECT_EQ(r.code, 2) << c.set << ": " << r.out;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << c.set << ": " << r.out;
    }
}

TEST(RunInsightTest, WithoutTheOptionsNoFileIsWritten) {
    GameFolderCopy game;
    ASSERT_EQ(game.Run(std::string(kRun) + "--frames 3").code, 0);
    // Without --trace or --dump-state, the run leaves no .json or .ndjson file in the folder.
    for (const auto& e : std::filesystem::directory_iterator(game.dir)) {
        std::string ext = e.path().extension().string();
        EXPECT_TRUE(ext != ".json" && ext != ".ndjson") << e.path();
    }
}

TEST(RunInsightTest, ARecordedRunReplaysToTheSameTrace) {
    GameFolderCopy game;
    {
        std::ofstream s(game.Path("drive.zws"));
        // Each script line starts with a time in seconds, followed by the input for that moment.
        s << "0.5 press PAUSE\n1.25 key down 16\n1.3 press PAUSE 0.2\n1.5 key up 16\n";
    }
    const std::string run = "--headless --autostart --frames 50 --dt 0.05 ";
    ASSERT_EQ(game.Run(run + "--clock 06:58:00 --seed 7 --script drive.zws --record rec.zws --trace a.ndjson").code, 0);
    std::string rec = game.Read("rec.zws");
    // rfind from position 0 tests that the text starts with the header: seed, clock and dt.
    EXPECT_EQ(rec.rfind("# Zwolta input recording\n# seed 7\n# clock 06:58:00\n# dt 0.05\n", 0), 0u)
        << rec;
    // The scripted key 16 is written back under the name SHIFT.
    EXPECT_NE(rec.find(" key down PAUSE\n"), std::string::npos) << rec;
    EXPECT_NE(rec.find(" key up SHIFT\n"), std::string::npos) << rec;
    // The scripted pause shows in the trace.
    std::string a = game.Read("a.ndjson");
    EXPECT_NE(a.find("\"Paused\":true"), std::string::npos);
    ASSERT_EQ(game.Run(run + "--clock 06:58:00 --seed 7 --script rec.zws --trace b.ndjson").code, 0);
    // Replaying the recording with the same options must give a trace identical byte for byte.
    EXPECT_EQ(game.Read("b.ndjson"), a);
    // Without the recorded input the run differs.
    ASSERT_EQ(game.Run(run + "--clock 06:58:00 --seed 7 --trace c.ndjson").code, 0);
    EXPECT_NE(game.Read("c.ndjson"), a);
}

TEST(RunInsightTest, ARecordingFixesTheSeedAndClockItWasNotGiven) {
    GameFolderCopy game;
    // No --seed or --clock is given here, so the header has to record whatever values the run
    // picked itself.
    ASSERT_EQ(game.Run("--headless --autostart --frames 3 --record rec.zws --dump-state s.json").code, 0);
    auto lines = game.Lines("rec.zws");
    ASSERT_GE(lines.size(), 4u);
    ASSERT_EQ(lines[1].rfind("# seed ", 0), 0u);
    EXPECT_EQ(lines[1].substr(7), JsonValue(game.Read("s.json"), "seed", "run")) << "the run used the recorded seed";
    // Only the length is checked, since the clock comes from the computer and is not known ahead
    // of time; the length fits hh:mm:ss.
    EXPECT_EQ(lines[2].size(), std::string("# clock 06:58:00").size()) << lines[2];
}
