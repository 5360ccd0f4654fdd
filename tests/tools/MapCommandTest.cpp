// zwtool map and zwtool route on the demo world and on the city fixtures.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Result = zwtest::CommandResult;

// Runs zwtool map and zwtool route on the demo map and on a city fixture with bad stops, looking
// for pieces of the printed listings. Tool merges stderr into the captured output, so error lines
// count as output. The route test runs the same arguments twice and demands identical output.
// Missing or out-of-range arguments must give code 2.
const std::string kMap = std::string(ZW_GAME_DIR) + "/Maps/Tralnik_101-1_DP_4.33-13.27.ms1";

Result Tool(const std::string& args) {
    return zwtest::RunCommand(std::string(ZW_GAME_DIR) + "/zwtool " + args + " 2>&1");
}

TEST(MapCommand, ListsObjectsStopsSignalsAndLoadsOfTheDemoMap) {
    // --ticks 3 advances the map three ticks before it is listed, so that the signal counters
    // shown come from that state.
    Result r = Tool("map \"" + kMap + "\" --ticks 3");
    ASSERT_EQ(r.code, 0) << r.out;
    for (const char* want :
         {"object U1 line 7 free-form mesh at 15.000 0.000 -15.000", "object M1 line ", "object P3 line ",
          "pitch -90.0", "stop 5 \"Ratusz\" at -19.500 105.000 radius 9.0 platform",
          "signal 1 period 3 counter 18 shows sem1", "signal 3 period 3 counter 3 shows sem3", "fuel 250.00",
          "material ModelMaterials \"kamienica2\""})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out.substr(0, 3000);
    // Anchoring on a newline counts only lines that begin with "error ".
    EXPECT_EQ(r.out.find("\nerror "), std::string::npos) << r.out;
}

TEST(MapCommand, AFixtureWithBadStopsListsItsErrors) {
    // The fixture lives with the tests, so --app names the game folder separately.
    Result r = Tool("map \"" + std::string(ZW_TEST_DIR) + "/city/fixtures/bad_stops.ms1\" --app \"" +
                    std::string(ZW_GAME_DIR) + "\"");
    EXPECT_NE(r.out.find("error "), std::string::npos) << r.out;
    // 32767 is the largest 16-bit signed value, so 40000 is out of range.
    EXPECT_NE(r.out.find("stop number 40000 outside 0..32767"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stop 2 \"Dwa\""), std::string::npos) << r.out;
}

TEST(RouteCommand, TheSameSeedAndClockGiveTheSameRoute) {
    std::string args =
        "route \"" + kMap + "\" Tralnik_101-1_DP_4.33-13.27_linia2.rs1 --seed 5 --clock 14:00:00";
    Result a = Tool(args), b = Tool(args);
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    // The same seed and clock must also give this particular start, time offset and first stop,
    // not merely the same output twice.
    EXPECT_NE(a.out.find("start A1 X 165.000 Z 182.000 heading 180.0"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("time offset 00:33:00 (clock 14:00:00)"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("point 1 stop 10 \"Szkoła\" 13:28:00"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find(" off -1 on 0"), std::string::npos) << a.out;
}

TEST(RouteCommand, BadOptionsAreReported) {
    for (const char* args :
         {"route", "route a.ms1", "map", "map a.ms1 --ticks -1", "route a.ms1 b.rs1 --clock 25:00"})
        EXPECT_EQ(Tool(args).code, 2) << args;
}

} // namespace
