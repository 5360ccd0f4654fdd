// The whole demo route driven headless by the autopilot, with each demo bus
// and two frame times: every point served in order, the point served by
// stopping served so, nobody left on board at the end, no trap in the engine
// log, in less than a minute of wall time.
#include "tests/support/GameFolderCopy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the file's lines through the shared support helper.
std::vector<std::string> Lines(const fs::path& p) { return zwtest::ReadLines(p); }

// Splits on commas with no quoting. getline yields nothing for an empty last field, so a trailing
// comma adds it back: "a,b," gives a, b and "".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, ',');)
        out.push_back(f);
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

// Fixed hh:mm:ss positions: "04:33:07" gives 4*3600 + 33*60 + 7 = 16387. An empty string throws,
// so callers check for it first.
int Seconds(const std::string& hhmmss) {
    return std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(3, 2)) * 60 +
           std::stoi(hhmmss.substr(6, 2));
}

// Parameters are the bus model written into config.ini and the frame time passed to --dt.
class DemoRouteTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
  protected:
    void SetUp() override {
        dir = game.dir;
        ASSERT_FALSE(dir.empty());
        // Replaces config.ini with one that picks the model under test, written with CRLF line
        // ends.
        std::ofstream(dir / "config.ini", std::ios::binary)
            << "[Main]\r\nModel=" << std::get<0>(GetParam()) << "\r\nTexture=Plofmar\r\n"
            << "[Game]\r\nEscKeyExit=1\r\nSteeringWheelSens=15\r\nAccPedalSens=10\r\n";
    }
    // Constructed before SetUp runs, which reads its folder into dir.
    zwtest::GameFolderCopy game{"zwautopilot"};
    fs::path dir;
};

} // namespace

TEST_P(DemoRouteTest, TheAutopilotServesEveryPointInOrder) {
    auto start = std::chrono::steady_clock::now();
    // Fixed seed and clock make the run repeatable; timeout bounds a hung game, and stderr is
    // merged into r.out so failures print it.
    zwtest::CommandResult r =
        zwtest::RunCommand("timeout 300 " + (dir / "zwolta").string() +
                           " --headless --autopilot --sound null --seed 11 --clock 04:33:00 --dt " +
                           std::get<1>(GetParam()) + " --report " + (dir / "report.csv").string() + " 2>&1");
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_LT(wall, 60);

    std::vector<std::string> log = Lines(dir / "zwlog.txt");
    bool done = false;
    for (const std::string& l : log) {
        EXPECT_EQ(l.find(">>> Error at"), std::string::npos) << l;
        EXPECT_EQ(l.find("Autopilot: stuck"), std::string::npos) << l;
        // The route counts as finished only when this exact log line appears.
        done = done || l == "Autopilot: the route is done; the game ends";
    }
    EXPECT_TRUE(done);

    std::vector<std::string> rows = Lines(dir / "report.csv");
    ASSERT_EQ(rows.size(), 11u); // header, 9 points, totals
    int lastDeparture = 0;
    for (size_t i = 1; i <= 9; ++i) {
        std::vector<std::string> f = Fields(rows[i]);
        // 13 columns, one per header name; column 5 is the arrival and column 6 the departure.
        ASSERT_EQ(f.size(), 13u) << rows[i];
        // An empty arrival means the point was never served, and it must be caught before Seconds,
        // which would throw on it.
        ASSERT_FALSE(f[5].empty()) << "point " << i << " not served: " << rows[i];
        int arrival = Seconds(f[5]), departure = Seconds(f[6]);
        // An arrival no earlier than the previous departure shows the points were served in order.
        EXPECT_GE(arrival, lastDeparture) << rows[i];
        EXPECT_LE(arrival, departure) << rows[i];
        // Column 1 is the stop number; stop 6 is the point served by stopping, so it has no dwell.
        if (f[1] == "6")
            EXPECT_EQ(arrival, departure) << "served by stopping: " << rows[i];
        else
            EXPECT_LT(arrival, departure) << rows[i];
        lastDeparture = departure;
    }
    // The last field of the last point row is the load after that point.
    EXPECT_EQ(Fields(rows[9]).back(), "0") << "nobody stays on board: " << rows[9];
    // rfind at 0 is a prefix test on the totals row.
    EXPECT_EQ(rows[10].rfind("total,points_served=9,", 0), 0u) << rows[10];
}

INSTANTIATE_TEST_SUITE_P(DemoBuses, DemoRouteTest,
                         ::testing::Combine(::testing::Values("Orvena City", "Orvena Duo"),
                                            ::testing::Values("0.02", "0.05")),
                         [](const auto& param) {
                             // Builds a test name from both parameters with every non-alphanumeric
                             // character replaced: "Orvena City" and "0.02" give
                             // "Orvena_City_0_02".
                             std::string n =
                                 std::string(std::get<0>(param.param)) + "_" + std::get<1>(param.param);
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });
