// Runs zwtool bus as a bus maker would: on the demo buses and on a bus folder
// of its own with a refused line and a bad number.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
using Result = zwtest::CommandResult;
namespace fs = std::filesystem;

// Runs the zwtool bus command through the shell and checks its JSON dump, its node tree and how it
// handles bad input. RunTool puts the game directory's zwtool in front of the arguments and sends
// stderr either into the captured output or to /dev/null, so only the bad-number test sees the
// error lines. That test builds a throwaway application folder under the temp directory, copies
// the engine data into it and writes a description with faulty lines. It then expects exit code 1,
// the bus still printed, and the log naming the refused line.
Result RunTool(const std::string& args, bool stderrToo = false) {
    return zwtest::RunCommand(std::string(ZW_GAME_DIR) + "/zwtool bus " + args +
                              (stderrToo ? " 2>&1" : " 2>/dev/null"));
}
} // namespace

TEST(BusCommand, PrintsTheDemoBusAsTheGameBuildsIt) {
    Result r = RunTool("--bus 'Orvena Duo' --set Miejski --dashboard --pose 100,-20,90");
    ASSERT_EQ(r.code, 0) << r.out;
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the folder and the set.
    EXPECT_EQ(r.out.rfind("{\"Folder\":\"Orvena Duo\",\"Set\":\"Miejski\",", 0), 0u) << r.out;
    for (const char* want :
         {"\"Articulated\":true", "\"DoorCount\":4", "\"Dashboard3D\":true", "\"HasDriverDoor\":true",
          "\"PosX\":100,\"PosY\":-20,\"Heading\":90}", "\"GearCount\":6"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
    // The dump must end with a newline, so that a following shell prompt or concatenated output
    // starts on its own line.
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(BusCommand, TreeListsEveryNodeWithItsPlace) {
    Result r = RunTool("--bus 'Orvena City' --set Plofmar --tree");
    ASSERT_EQ(r.code, 0) << r.out;
    for (const char* want :
         {"bus\tdummy\tvisible\t15.000,0.000,-15.000\t-\n", "bus/body/main model\tfree-form mesh\tvisible",
          "bus/body/P1\tsprite\thidden\t", "bus/wheel rear/tread 2R\tcylinder\tvisible\t",
          "bus/body/plate front\tplane\tvisible\t", "(own rejp.bmp)"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want;
}

TEST(BusCommand, AFolderWithABadNumberStillPrintsItsBus) {
    // The process id in the folder name keeps concurrent test runs from sharing one application
    // folder.
    fs::path app = fs::temp_directory_path() / ("zw_buscmd_" + std::to_string(::getpid()));
    // Clears anything left by an earlier run with the same id before the folder is rebuilt.
    fs::remove_all(app);
    fs::create_directories(app / "model" / "Mine" / "Set");
    fs::copy(fs::path(ZW_GAME_DIR) / "BusEngine", app / "BusEngine", fs::copy_options::recursive);
    // Each line is one key and its values; I9 carries a number the tool refuses, and SK has a word
    // where a number belongs.
    std::ofstream(app / "model" / "Mine" / "desc.bs1") << "O1 6\nI9 1,2,3\nPB 120\nSK lots\nCZ 50\n";
    Result r = RunTool("--app " + app.string() + " --bus Mine --set Set --pose 1,2,0", true);
    // Exit code 1 means problems were reported, yet the lines that follow show that the bus is
    // still printed.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("zwtool bus: WczytajOpis: EConvertError: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("zwtool bus: WczytajTeksture: EInOutError: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"FuelTank\":120"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"Capacity\":30"), std::string::npos) << r.out;
    std::ifstream log(app / "MapLog.txt");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("model\\Mine\\desc.bs1[2]:I9 1,2,3 <- ignored: number must be 1 to 5"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("A 1.00 2.00 6.00 0.00 0.00"), std::string::npos) << text;
    fs::remove_all(app);
    // Code 2 is the tool's answer to unusable arguments, here --set with no --bus, as opposed to 1
    // for a bus that loads with faults.
    EXPECT_EQ(RunTool("--set x").code, 2);
}
