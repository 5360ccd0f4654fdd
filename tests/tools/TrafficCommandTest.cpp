// Runs zwtool traffic as a map maker would, on the demo world's lanes.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {
using Result = zwtest::CommandResult;

// Runs zwtool traffic on the demo map's lanes and sorts its output by the tag letter each line
// starts with: F for a frame, V for a vehicle in a frame, S for a segment, N for a node and E for
// the last section. Lines keeps only the lines whose first character is the tag and whose second
// is a space. The tests check the counts, the exact number formats through regular expressions,
// that each car sits where its lane point says, and that the same seed repeats the run.
Result RunTool(const std::string& args) {
    return zwtest::RunCommand(std::string(ZW_GAME_DIR) + "/zwtool traffic " + args + " 2>&1");
}

std::vector<std::string> Lines(const std::string& out, char tag) {
    std::vector<std::string> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.size() > 1 && l[0] == tag && l[1] == ' ') v.push_back(l);
    return v;
}
} // namespace

TEST(TrafficCommand, PrintsTheNodeStepAndEveryVehiclePerFrame) {
    Result r = RunTool("Tralnik_101-1_DP_4.33-13.27 --seed 7 --dt 0.02 --frames 50");
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> f = Lines(r.out, 'F'), v = Lines(r.out, 'V');
    ASSERT_EQ(f.size(), 50u);
    // 14 vehicles are printed in every one of the 50 frames.
    ASSERT_EQ(v.size(), 50u * 14);
    std::regex fr(R"(F (\d+) node (\d+) outpos ([1-3]) out (\d+))");
    std::regex num(R"(-?\d+\.\d{4})"), six(R"(-?\d+\.\d{6})");
    std::regex vr(
        R"(V (\d+) (\d+) seg (\d+) t (\d\.\d{6}) speed (\d+\.\d{4}) p (-?\d+\.\d{4}) q (-?\d+\.\d{4}) )"
        R"(fseg (\d+) ft (\d\.\d{6}) roll (-?\d+\.\d{4}) X (-?\d+\.\d{4}) Z (-?\d+\.\d{4}))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(f[49], m, fr)) << f[49];
    EXPECT_EQ(m[1], "50");
    for (size_t i = 0; i < v.size(); ++i) {
        ASSERT_TRUE(std::regex_match(v[i], m, vr)) << v[i];
        // V lines come frame by frame, with the vehicles in order inside each frame: index 15 is
        // frame 2, vehicle 2.
        EXPECT_EQ(std::stoul(m[1]), i / 14 + 1);
        EXPECT_EQ(std::stoul(m[2]), i % 14 + 1);
        // The car stands in the scene where its lane point is.
        double p = std::stod(m[6]), q = std::stod(m[7]), x = std::stod(m[11]), z = std::stod(m[12]);
        // X is 15 - p and Z is -15 - q; a lane point with p = 10 stands at X = 5, and the 2e-3
        // tolerance covers the rounding to four decimals.
        EXPECT_NEAR(x, 15 - p, 2e-3) << v[i];
        EXPECT_NEAR(z, -15 - q, 2e-3) << v[i];
    }
    // The first vehicle starts on segment 1 of the demo's list at 8 m/s.
    ASSERT_TRUE(std::regex_match(v[0], m, vr));
    EXPECT_EQ(m[3], "1");
    EXPECT_EQ(m[5], "8.0200");
    // The same seed gives the same run.
    Result again = RunTool("Tralnik_101-1_DP_4.33-13.27 --seed 7 --dt 0.02 --frames 50");
    // The whole output, not just the first lines, must repeat byte for byte.
    EXPECT_EQ(again.out, r.out);
}

TEST(TrafficCommand, LanesListSegmentsNodesAndTheLastSection) {
    // The map may also be named with its .ms1 ending, and --frames 0 lists the lanes without
    // running any vehicle.
    Result r = RunTool("Tralnik_101-1_DP_4.33-13.27.ms1 --lanes --frames 0");
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> s = Lines(r.out, 'S'), n = Lines(r.out, 'N'), e = Lines(r.out, 'E');
    ASSERT_EQ(s.size(), 68u);
    ASSERT_EQ(n.size(), 48u);
    ASSERT_EQ(e.size(), 2u);
    // 40 km/h is shown as 11.1111 m/s, which is 40 / 3.6.
    EXPECT_EQ(s[0], "S 1 from 2 to 7 limit 11.1111 kmh 40.0000 length 180.0000");
    EXPECT_EQ(n[0], "N 1 p -190.0000 q 197.0000 tp -4.0000 tq 0.0000 out 25 outpos 1 in 4 inpos 1");
    // Node 21 has three exits, listed in order, with its pointer at the first.
    EXPECT_EQ(n[20], "N 21 p 10.0000 q -3.0000 tp -4.0000 tq 0.0000 out 41 42 43 outpos 1 in 15 inpos 1");
    EXPECT_EQ(e[1], "E 2 2 1.2500");
    EXPECT_TRUE(Lines(r.out, 'V').empty());
}

TEST(TrafficCommand, BadInputIsReportedNotRun) {
    // The empty argument list has no map, and the last entry has an unknown option; both, like a
    // bad --dt, are refused with code 2 and a prefixed message.
    for (const char* args : {"NoSuchMap", "", "Tralnik_101-1_DP_4.33-13.27 --dt -1",
                             "Tralnik_101-1_DP_4.33-13.27 --frobnicate"}) {
        Result r = RunTool(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("zwtool traffic: "), std::string::npos) << r.out;
    }
}
