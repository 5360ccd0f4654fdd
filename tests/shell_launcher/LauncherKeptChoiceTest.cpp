// A stored choice whose file is missing for one start is kept, logged once
// and chosen again when the file is back; a damaged map file is named.
#include "LauncherTestSupport.h"

#include <algorithm>

using namespace zwtest;

namespace {
// Counts matching lines, not occurrences, so one log line naming a file counts once.
int Count(const std::vector<std::string>& lines, const std::string& part) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}
} // namespace

TEST_F(LauncherTest, ChoicesWhoseFilesAreAwayForOneStartAreKeptAndComeBack) {
    // A folder being copied: the language, the map and the bus are away.
    fs::rename(dir / "Languages/English/Text.lng", dir / "away.lng");
    fs::rename(dir / "Maps/Lipowo_1-1.ms1", dir / "away.ms1");
    fs::rename(dir / "model/Solin 12/desc.bs1", dir / "away.bs1");
    Start();
    // With their files away, the map and bus lists select nothing.
    EXPECT_EQ(M()["cbxMapList"].itemIndex, -1);
    EXPECT_EQ(M()["cbxBusList"].itemIndex, -1);
    auto log = LogLines();
    EXPECT_EQ(Count(log, "Stored language \"English\" not found"), 1);
    EXPECT_EQ(Count(log, "Stored map \"Lipowo_1-1.ms1\" not found"), 1);
    EXPECT_EQ(Count(log, "Stored bus \"Solin 12\" not found"), 1);
    // The texture set is reported as well, though the test moves no texture file.
    EXPECT_EQ(Count(log, "Stored texture set \"Podmiejski\" not found"), 1);
    launcher->FormDestroy(); // saves
    // Each stored choice must be saved as it was, not lost with the missing selection.
    for (const char* kept :
         {"Language=English\r\n", "Map=Lipowo_1-1.ms1\r\n", "Model=Solin 12\r\n", "Texture=Podmiejski\r\n"})
        EXPECT_NE(Ini().find(kept), std::string::npos) << kept;

    // Back again: the next start selects them as if nothing had happened.
    launcher.reset();
    // The launcher is reset before the engine, as in TearDown, since it was built on *engine.
    engine.reset();
    fs::rename(dir / "away.lng", dir / "Languages/English/Text.lng");
    fs::rename(dir / "away.ms1", dir / "Maps/Lipowo_1-1.ms1");
    fs::rename(dir / "away.bs1", dir / "model/Solin 12/desc.bs1");
    // The engine and launcher are rebuilt by hand because Start would overwrite config.ini with
    // kBaseConfig and hide what FormDestroy saved.
    engine = std::make_unique<zw::TZwEngine>();
    launcher = std::make_unique<zw::TZwLauncherForm>(*engine);
    launcher->FormCreate();
    EXPECT_EQ(M().SelectedText("cbxLanguage"), "English");
    EXPECT_EQ(M().SelectedText("cbxMapList"), "Lipowo_1-1.ms1");
    EXPECT_EQ(M().SelectedText("cbxBusList"), "Solin 12");
    EXPECT_EQ(M().SelectedText("cbxTexturesList"), "Podmiejski");
    EXPECT_EQ(Count(LogLines(), "not found; it is kept"), 0);
}

TEST_F(LauncherTest, APickMadeWhileTheStoredChoiceIsAwayIsSaved) {
    fs::remove(dir / "Maps/Lipowo_1-1.ms1");
    Start();
    // A user pick replaces the stored map while that map is away, unlike the kept choices above.
    M().UserSelect("cbxMapList", M().FindText("cbxMapList", "Brzozki.ms1"));
    launcher->FormDestroy();
    EXPECT_NE(Ini().find("Map=Brzozki.ms1\r\n"), std::string::npos);
}

TEST_F(LauncherTest, ADamagedMapFileIsNamedInOneLogLine) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01\x00\x00\x00",
                     10),
         "holds binary data (byte 0x02 at offset 4)"},
        {"cut in half", "Lipowo 1-1\r\n0,0,0\r\n## Lipowo: a small town by the river.\r\n## Two li",
         "ends inside a line"},
        {"empty", "", "is empty"},
    };
    for (const auto& c : cases) {
        // Start rewrites config.ini but not the map, so the damaged bytes are still there for this
        // start.
        WriteAll(dir / "Maps/Lipowo_1-1.ms1", c.bytes);
        Start();
        auto log = LogLines();
        // 0x7F at offset 0 is not reported, so the first reported byte is 0x02 at offset 4; the
        // log writes the path relative to the game folder with a backslash.
        EXPECT_EQ(Count(log, "Map file \"Maps\\Lipowo_1-1.ms1\" " + std::string(c.says)), 1) << c.what;
        launcher.reset();
        engine.reset();
        // Removing zwlog.txt starts each case without the earlier cases' lines.
        fs::remove(dir / "zwlog.txt");
    }
}
