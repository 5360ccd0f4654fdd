// What a new player sees on the first start: the demo's own settings, and
// descriptions for every bus and texture set in the launcher's boxes.
#include "DemoTestSupport.h"

#include "platform/format/IniFile.h"
#include "shell/TZwLauncherForm.h"
#include "tests/support/RunCommand.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace zw;
using namespace zw::demotest;

// The loops cover two buses and two texture sets, so four set descriptions are read in all. Each
// bus and set description must give at least two lines when DescriptionLines is called with 1 and
// 10.
TEST(DemoFirstStart, EveryBusAndTextureSetHasADescription) {
    int sets = 0;
    for (const char* bus : {"Orvena City", "Orvena Duo"}) {
        std::string folder = std::string("model\\") + bus;
        EXPECT_GE(DescriptionLines(ReadFileText(Game(folder + "\\desc.bs1")), 1, 10).size(), 2u) << bus;
        for (const char* set : {"Plofmar", "Miejski"}) {
            auto lines = DescriptionLines(ReadFileText(Game(folder + "\\" + set + "\\desc.ts1")), 1, 10);
            ASSERT_GE(lines.size(), 2u) << bus << " " << set;
            // rfind with position 0 can only match at the start, so a result of 0 means the first
            // description line begins with the set's name.
            EXPECT_EQ(lines[0].rfind(set, 0), 0u) << "the set's description names it: " << lines[0];
            ++sets;
        }
    }
    // The count catches the loops running fewer times than the four sets expected.
    EXPECT_EQ(sets, 4);
}

TEST(DemoFirstStart, TheShippedConfigurationHoldsTheDemosChoices) {
    IniFile ini(std::string(ZW_TEST_DIR) + "/../data/config.ini");
    struct Want {
        const char *section, *key;
        int value;
    } want[] = {{"Game", "HUD", 1},          {"Game", "AccPedalSens", 10},   {"Game", "SteeringWheelSens", 15},
                {"Game", "AutoTransmission", 1}, {"Game", "Traffic", 1},   {"Graphics", "Passengers", 1},
                {"Game", "EscKeyExit", 1},   {"Graphics", "DistanceOfView", 10}};
    // The default of -1 matches none of the wanted values, so a key missing from the file fails
    // its check instead of passing.
    for (const Want& w : want) EXPECT_EQ(ini.ReadInteger(w.section, w.key, -1), w.value) << w.key;
    // A path of the machine that built it would point nowhere on another.
    EXPECT_FALSE(ini.ValueExists("Sound", "MP3Path"));
}

// The script runs twice. Into an empty folder it copies both config.ini and the maps. Into a
// folder already holding a config.ini, it leaves that file byte for byte while still copying the
// rest.
TEST(DemoFirstStart, TheBuildCopiesTheConfigurationOnlyIntoAFolderWithoutOne) {
    fs::path tmp = fs::temp_directory_path() / "zw_copy_data_test";
    // Clearing the folder first keeps leftovers from an earlier run from making the fresh copy
    // look done.
    fs::remove_all(tmp);
    fs::create_directories(tmp / "src" / "Maps");
    std::ofstream(tmp / "src" / "config.ini") << "[Game]\nHUD=1\n";
    std::ofstream(tmp / "src" / "Maps" / "a.ms1") << "map\n";
    std::string script = std::string(ZW_TEST_DIR) + "/../scripts/copy-data.cmake";
    auto copy = [&](const fs::path& dst) {
        // Only the exit code is used; 2>&1 sends the script's error output to the captured output
        // as well.
        return zwtest::RunCommand("cmake -DSRC=" + (tmp / "src").string() + " -DDST=" + dst.string() + " -P " +
                                  script + " 2>&1")
            .code;
    };
    ASSERT_EQ(copy(tmp / "fresh"), 0);
    EXPECT_TRUE(fs::exists(tmp / "fresh" / "config.ini"));
    EXPECT_TRUE(fs::exists(tmp / "fresh" / "Maps" / "a.ms1"));
    fs::create_directories(tmp / "played");
    // HUD=0 differs from the source's HUD=1, so any overwrite would show in the comparison below.
    std::ofstream(tmp / "played" / "config.ini") << "[Game]\nHUD=0\n";
    ASSERT_EQ(copy(tmp / "played"), 0);
    EXPECT_EQ(ReadFileText((tmp / "played" / "config.ini").string()), "[Game]\nHUD=0\n");
    EXPECT_TRUE(fs::exists(tmp / "played" / "Maps" / "a.ms1")) << "the rest is still copied";
    fs::remove_all(tmp);
}
