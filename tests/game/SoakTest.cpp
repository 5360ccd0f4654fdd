// A short soak: the autopilot drives the demo route three times in one
// process (--repeat), traffic on. Every game ends, no step is trapped, the
// object log holds one game's lines and the memory stays flat after the
// second game. The long run is scripts/soak.
#include "tests/support/GameFolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using zwtest::GameFolderCopy;

TEST(SoakTest, TheDemoRouteDrivenThreeTimesLeavesNothingBehind) {
    GameFolderCopy game;
    auto r = game.Run("--headless --autopilot --repeat 3 --dt 0.0166667 --seed 3 --set Game.Traffic=1", true);
    ASSERT_EQ(r.code, 0) << r.out;
    std::regex line(R"(zwolta: game (\d) of 3 ended, resident memory (\d+) kB)");
    std::vector<long> kb;
    for (std::sregex_iterator i(r.out.begin(), r.out.end(), line), end; i != end; ++i) {
        EXPECT_EQ(std::stoi((*i)[1]), int(kb.size()) + 1);
        kb.push_back(std::stol((*i)[2]));
    }
    ASSERT_EQ(kb.size(), 3u) << r.out;
    // Each game's summary reached the terminal.
    size_t summaries = 0;
    for (size_t at = r.out.find("Dworzec"); at != std::string::npos; at = r.out.find("Dworzec", at + 1)) ++summaries;
    EXPECT_GE(summaries, 3u) << r.out;

    std::string log = game.Read("zwlog.txt");
    EXPECT_EQ(log.find("Error at"), std::string::npos) << "a trapped frame step";
    EXPECT_EQ(log.find("E R R O R"), std::string::npos) << "an exception in the engine log";
    // The object log starts again with each game.
    auto mapLog = std::filesystem::file_size(game.Path("MapLog.txt"));
    EXPECT_GT(mapLog, 1000u);
    EXPECT_LT(mapLog, 2'000'000u);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine holds freed memory back, so its figures grow.
    EXPECT_LE(kb[2], kb[1] + 2048) << "resident memory grew after the second game: " << kb[1] << " -> " << kb[2];
#endif
}
