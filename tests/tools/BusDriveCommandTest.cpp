// Runs zwtool bus --drive as a bus maker would: both demo buses driven by a
// script, their traces checked against an independent model of the ground
// motion, and scripts with mistakes refused with the file and line.
#include "tests/bus/BusReferenceModel.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
using Result = zwtest::CommandResult;
namespace fs = std::filesystem;

// Drives each demo bus with a script through zwtool bus --drive and replays its NDJSON trace,
// frame by frame, through RefBus, an independent model of the ground motion. A first run without
// --drive dumps the bus at the same pose, which gives the wheelbase, joint offset, trailer length
// and steer ratio the model needs. Each trace line then feeds the model the same step, speed and
// steering angle, and every axle point must match within 1e-6. Num and Point pull a number out of
// a line by its key, searching from an offset, so that the same key under different objects can be
// told apart.
Result RunTool(const std::string& args) {
    return zwtest::RunCommand(std::string(ZW_GAME_DIR) + "/zwtool bus " + args + " 2>&1");
}

// The process id plus a name gives each file a path that concurrent runs do not share.
fs::path Temp(const std::string& name) {
    return fs::temp_directory_path() / ("zw_busdrive_" + std::to_string(::getpid()) + "_" + name);
}

// The number after "key": (searched from `from`), NaN when missing.
double Num(const std::string& text, const std::string& key, size_t from = 0) {
    // Searching from `from` finds the first key at or after an enclosing object's position; with
    // `from` equal to npos, find returns npos and the result is NaN.
    size_t at = text.find("\"" + key + "\":", from);
    if (at == std::string::npos) return std::nan("");
    // key.size() + 3 skips the two quotes and the colon; for key "x" found at 10, the number is
    // read from 14, and strtod stops at the following comma or brace.
    return std::strtod(text.c_str() + at + key.size() + 3, nullptr);
}

zwtest::Pt Point(const std::string& line, const char* key, double* angle = nullptr) {
    // The x, y and angle looked up below are the first ones after this object's opening brace, so
    // they belong to that object.
    size_t at = line.find(std::string("\"") + key + "\":{");
    if (angle) *angle = Num(line, "angle", at);
    return {Num(line, "x", at), Num(line, "y", at)};
}

} // namespace

TEST(BusDriveCommand, BothDemoBusesFollowTheIndependentModel) {
    const std::string script = std::string(ZW_TEST_DIR) + "/bus/fixtures/drive_city.txt";
    for (const char* bus : {"Orvena City", "Orvena Duo"}) {
        SCOPED_TRACE(bus);
        // This dump supplies the bus's dimensions and steer ratio for the reference model; it uses
        // the same pose as the drive.
        Result dump = RunTool(std::string("--bus '") + bus + "' --set Plofmar --pose 120,-40,180");
        ASSERT_EQ(dump.code, 0) << dump.out;
        const fs::path trace = Temp("trace.ndjson");
        Result r = RunTool(std::string("--bus '") + bus + "' --set Plofmar --pose 120,-40,180 --drive '" +
                           script + "' --dt 0.02 --trace '" + trace.string() + "'");
        ASSERT_EQ(r.code, 0) << r.out;
        // 29 s at a 0.02 s step is 1450 frames.
        EXPECT_NE(r.out.find("drove 1450 frames, 29.000 s"), std::string::npos) << r.out;

        zwtest::RefBus ref;
        ref.L = Num(dump.out, "Wheelbase");
        ref.L2 = Num(dump.out, "JointOffset");
        ref.L1 = Num(dump.out, "TrailerLength");
        ref.articulated = dump.out.find("\"Articulated\":true") != std::string::npos;
        const double ratio = Num(dump.out, "SteerRatio");
        // The pose's heading of 180 degrees is pi in radians, and the position 120, -40 is the
        // same one given to the tool.
        ref.Start(120, -40, zwtest::kRefPi);

        std::ifstream in(trace);
        std::string line, last;
        int frames = 0;
        double worst = 0, maxSpeed = 0;
        while (std::getline(in, line)) {
            ++frames;
            // Steer is taken from within the "pre" object of the line, not from the first Steer
            // key anywhere in it.
            const double steer = Num(line, "Steer", line.find("\"pre\""));
            // Steering input times the ratio gives the wheel angle in degrees, clamped to ±89; for
            // example, 0.5 times a ratio of 40 gives 20 degrees.
            const double deg = std::clamp(steer * ratio, -89.0, 89.0);
            // The step length is read from the RearAxlePt object and given to the model unchanged,
            // so that both advance the same distance.
            const double step = Num(line, "step", line.find("\"RearAxlePt\""));
            const double speed = Num(line, "Speed");
            // Degrees to radians, with the model stepped over the same 0.02 s as the tool.
            ref.Step(step, speed, 0.02, deg * zwtest::kRefPi / 180);
            worst = std::max({worst, std::abs(Point(line, "RearAxlePt") - ref.rear),
                              std::abs(Point(line, "FrontAxlePt") - ref.front)});
            if (ref.articulated) {
                double trailerAngle = 0;
                worst = std::max({worst, std::abs(Point(line, "JointPt") - ref.joint),
                                  std::abs(Point(line, "TrailerAxlePt", &trailerAngle) - ref.trailer)});
                // remainder against 2 pi treats angles a whole turn apart as equal: 3 pi against
                // -pi gives 0.
                EXPECT_NEAR(std::remainder(trailerAngle - ref.trailerAngle, 2 * zwtest::kRefPi), 0, 1e-9);
            }
            maxSpeed = std::max(maxSpeed, speed);
            last = line;
        }
        EXPECT_EQ(frames, 1450);
        EXPECT_LT(worst, 1e-6);
        // A top speed above 5 shows that the script really drove the bus, so the close match is
        // not two buses standing still.
        EXPECT_GT(maxSpeed, 5);
        // The last frame: hazard lights on, standing in reverse with the brake on.
        EXPECT_NE(last.find("\"Indicator\":3"), std::string::npos);
        EXPECT_NE(last.find("\"BrakeLights\":true"), std::string::npos);
        // Gear is read after the "Torque" key, so that it is taken from that part of the line.
        EXPECT_EQ(Num(last, "Gear", last.find("\"Torque\"")), -1);
        fs::remove(trace);
    }
}

TEST(BusDriveCommand, ScriptMistakesNameTheFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"0 EngineOn 1\n2 Stear 3\n", "line 2: unknown member \"Stear\""},
        {"0 Throttle 1.5\n", "line 1: Throttle must be 0 to 1"},
        {"# comment\n\n1.5 door 4 open\n", "line 3: the bus has no door 4"},
        {"1 door 1 ajar\n", "line 1: expected open or close"},
        {"x Steer 1\n", "line 1:"},
        {"1 lights now\n", "line 1: \"lights\" takes nothing after it"},
        {"1 Steer\n", "line 1: expected TIME Member VALUE"},
    };
    const fs::path file = Temp("bad.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Binary mode keeps the script's bytes exactly as written on every platform.
        std::ofstream(file, std::ios::binary) << c.script;
        Result r = RunTool("--bus 'Orvena City' --set Plofmar --drive '" + file.string() + "'");
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // No "drove" summary means a faulty script is refused before any frame runs.
        EXPECT_EQ(r.out.find("drove"), std::string::npos) << r.out;
    }
    fs::remove(file);
    // Bad options give code 2 whatever the script is, so x.txt need not exist; this separates them
    // from code 1 for script mistakes.
    for (const char* args : {"--dt 0", "--dt", "--seconds -1"}) {
        Result r = RunTool(std::string("--bus 'Orvena City' --drive x.txt ") + args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
    }
}

TEST(BusDriveCommand, SecondsOverrideTheScriptsEnd) {
    const fs::path file = Temp("short.txt");
    std::ofstream(file, std::ios::binary) << "0 Gear 1\n0 EngineOn 1\n0.2 door 1 open\n1 lights\n";
    Result r =
        RunTool("--bus 'Orvena City' --set Plofmar --drive '" + file.string() + "' --dt 0.05 --seconds 2");
    EXPECT_EQ(r.code, 0) << r.out;
    // --seconds 2 at 0.05 s gives 40 frames, even though the script's last action is at 1 s.
    EXPECT_NE(r.out.find("drove 40 frames, 2.000 s"), std::string::npos) << r.out;
    fs::remove(file);
}
