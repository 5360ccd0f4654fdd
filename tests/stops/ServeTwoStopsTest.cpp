// A scripted headless drive of the demo's line 101 serves its first two
// stops through doors 1 and 2; the summary on stdout carries their times and
// the state dump who alighted and boarded.
#include "tests/support/GameFolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using zwtest::GameFolderCopy;

namespace {

TEST(ServeTwoStops, TheSummaryCarriesTheServedStopsTimes) {
    GameFolderCopy game;
    // The demo's own settings (the copy starts without a config.ini).
    std::filesystem::copy_file(std::string(ZW_GAME_DIR) + "/config.ini", game.Path("config.ini"));
    std::string script = std::string(ZW_TEST_DIR) + "/stops/fixtures/serve_two.txt";
    zwtest::CommandResult r =
        game.Run("--headless --autostart --frames 2000 --dt 0.04 --seed 7 --clock 06:58:00 "
                 "--set Game.AccPedalSens=10 --script " +
                 script + " --dump-state state.json");
    ASSERT_EQ(r.code, 0);
    const char* want[] = {"Bus stop: 1. Dworzec G\u0142\u00f3wny\nTime:\n   Scheduled:  04:35:00\n"
                          "   Arrived:  04:33:19\n   Departed:  04:33:33\n Passengers:\n"
                          "   Wanted to get off:  0\n   Wanted to get on:  0\n ---\n",
                          "Bus stop: 2. Rynek\nTime:\n   Scheduled:  04:37:00\n   Arrived:  04:34:02\n"
                          "   Departed:  04:34:15\n Passengers:\n   Wanted to get off:  0\n"
                          "   Wanted to get on:  0\n ---\n",
                          "   Arrived:  00:00:00\n"};
    for (const char* w : want)
        EXPECT_NE(r.out.find(w), std::string::npos) << w << "\nin\n" << r.out;
    EXPECT_NE(r.out.find("Route summary:\n"), std::string::npos) << r.out;
    std::string state;
    for (const std::string& line : game.Lines("state.json"))
        state += line;
    EXPECT_NE(state.find("\"points\":[{\"alighted\":0,\"boarded\":9},{\"alighted\":2,\"boarded\":6}"),
              std::string::npos)
        << state;
}

} // namespace
