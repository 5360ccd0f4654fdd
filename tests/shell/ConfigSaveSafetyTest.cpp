// config.ini under a full disk, a read-only or private file, a link and a kill.
#include "ShellTestSupport.h"

#include "shell/TZwConfig.h"
#include "util/FileReplace.h"

#include <cerrno>
#include <sys/stat.h>

using namespace zw;
using namespace zwtest;

namespace {

// The player's own file has a comment line and a [MyTools] section besides [Main], so each test
// can check that saving leaves them intact.
const char* kPlayers =
    "; mine\r\n[Main]\r\nLanguage=Polski\r\n[MyTools]\r\nHotkey=F9\r\nNotes=do not lose\r\n";

class ConfigSave : public AppDirTest {
  protected:
    // The log starts before config.ini is written, and each test builds its own TZwConfig
    // afterwards, so both the load and the save are logged to test.log.
    void SetUp() override {
        AppDirTest::SetUp();
        StartLog();
        WriteText(dir / "config.ini", kPlayers);
    }
    void TearDown() override {
        // Clears any injected file fault before the folder goes away, so a fault set by one test
        // cannot reach the base teardown or the next test.
        InjectFileFault(FileFault::None, 0);
        AppDirTest::TearDown();
    }
    // The save's log: "[ FAIL ]" right after the step, and a line with the reason.
    void ExpectSaveFailed(const std::string& reason) {
        auto log = LogLines();
        // Only the first "Saving configuration" step is examined; a failing ASSERT here ends just
        // this helper, and the calling test still runs its own checks.
        auto at = std::find(log.begin(), log.end(), "    > Saving configuration");
        ASSERT_NE(at, log.end());
        ASSERT_NE(at + 1, log.end());
        EXPECT_EQ(*(at + 1), "      [ FAIL ]");
        // The reason may be on any line from the step onward, not only the line after [ FAIL ].
        bool named = false;
        for (auto l = at; l != log.end(); ++l)
            named = named || l->find(reason) != std::string::npos;
        EXPECT_TRUE(named) << "no log line says \"" << reason << "\"";
    }
    mode_t Mode(const fs::path& p) {
        // The struct is value-initialised, so if stat fails st_mode stays zero and Mode returns 0.
        struct stat st {};
        ::stat(p.c_str(), &st);
        // 07777 keeps the permission bits together with setuid, setgid and sticky and drops the
        // file-type bits, so a private regular file compares equal to 0600.
        return st.st_mode & 07777;
    }
};

} // namespace

TEST_F(ConfigSave, AFullDiskKeepsThePlayersFileByteForByte) {
    TZwConfig config;
    config.Settings.Main.Language = "English";
    // The next write fails with ENOSPC, and the expected log reason is the system's message for
    // that errno.
    InjectFileFault(FileFault::Write, ENOSPC);
    config.Save();
    EXPECT_EQ(ReadText(dir / "config.ini"), kPlayers);
    // A failed save must not leave its temporary file beside config.ini.
    EXPECT_FALSE(fs::exists(dir / "config.ini.tmp"));
    ExpectSaveFailed("No space left on device");
    // Once there is room again the same save goes through.
    config.Save();
    // No InjectFileFault call comes between the two saves, so the test expects the fault to hit
    // only the first save; the surviving Notes line shows the save kept a key it did not change.
    EXPECT_NE(ReadText(dir / "config.ini").find("Language=English\r\n"), std::string::npos);
    EXPECT_NE(ReadText(dir / "config.ini").find("Notes=do not lose\r\n"), std::string::npos);
}

TEST_F(ConfigSave, AReadOnlyFileIsLeftAloneWithAFail) {
    // 0444 is read-only for everyone, and the save must fail rather than change the mode, which
    // the mode check below confirms.
    fs::permissions(dir / "config.ini", fs::perms(0444));
    TZwConfig config;
    config.Settings.Main.Language = "English";
    config.Save();
    EXPECT_EQ(ReadText(dir / "config.ini"), kPlayers);
    EXPECT_EQ(Mode(dir / "config.ini"), 0444u);
    ExpectSaveFailed("read-only");
}

TEST_F(ConfigSave, APrivateFileStaysPrivateAndALinkStaysALink) {
    fs::create_directory(dir / "home");
    fs::rename(dir / "config.ini", dir / "home/zwolta.ini");
    fs::permissions(dir / "home/zwolta.ini", fs::perms(0600));
    // The real file moves into home/ and config.ini becomes a relative link to it; the link's
    // target resolves against dir, the folder the link is in.
    fs::create_symlink("home/zwolta.ini", dir / "config.ini");
    TZwConfig config;
    EXPECT_EQ(config.Settings.Main.Language, "Polski");
    config.Settings.Main.Language = "English";
    // A save that renamed a new file over config.ini would turn the link into a plain file and
    // lose 0600; the checks below catch both outcomes.
    config.Save();
    EXPECT_TRUE(fs::is_symlink(dir / "config.ini"));
    std::string after = ReadText(dir / "home/zwolta.ini");
    EXPECT_NE(after.find("Language=English\r\n"), std::string::npos);
    EXPECT_NE(after.find("[MyTools]\r\nHotkey=F9\r\n"), std::string::npos);
    EXPECT_EQ(Mode(dir / "home/zwolta.ini"), 0600u);
}

TEST_F(ConfigSave, TheNextStartRemovesATemporaryFileLeftByAKill) {
    // Constructing TZwConfig must delete this partial temporary and load config.ini, not the
    // cut-off text.
    WriteText(dir / "config.ini.tmp", "[Main]\r\nLangu"); // a save cut off half way
    TZwConfig config;
    EXPECT_FALSE(fs::exists(dir / "config.ini.tmp"));
    EXPECT_EQ(ReadText(dir / "config.ini"), kPlayers);
    EXPECT_EQ(config.Settings.Main.Language, "Polski");
}
