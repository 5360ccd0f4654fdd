// The program itself: its command line and what one run leaves in the game folder.
#include "ShellTestSupport.h"
#include "tests/support/RunCommand.h"


using namespace zwtest;

namespace {
using ProgramOutput = zwtest::CommandResult;

// Runs the built program through the shell with stderr joined to stdout, so usage errors appear in
// out.
ProgramOutput Zwolta(const std::string& args) {
    return zwtest::RunCommand(std::string(ZW_GAME_DIR) + "/zwolta " + args + " 2>&1");
}
} // namespace

TEST(Program, VersionAndHelp) {
    ProgramOutput v = Zwolta("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out, "Zwolta 0.0.0.16\n");
    ProgramOutput h = Zwolta("--help");
    EXPECT_EQ(h.code, 0);
    // Each option must appear with its value placeholder, so "--frames N" is matched as a whole.
    for (const char* opt : {"--help", "--version", "--headless", "--quit", "--autostart", "--frames N",
                            "--dt S", "--clock HH:MM:SS", "--seed N", "--script FILE", "--screenshot FILE",
                            "--windowed", "--sound openal|null", "--dump-ui FILE", "--repeat N"})
        EXPECT_NE(h.out.find(opt), std::string::npos) << opt;
}

TEST(Program, BadValuesExitWithCodeTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames 0", "--frames"},
        {"--frames x12", "--frames"},
        {"--dt 0", "--dt"},
        {"--dt abc", "--dt"},
        {"--dt 2", "--dt"},
        {"--clock 25:00:00", "--clock"},
        {"--clock 7:00", "--clock"},
        {"--clock 07:00:00x", "--clock"},
        {"--seed -1", "--seed"},
        {"--repeat 0", "--repeat"},
        {"--repeat many", "--repeat"},
        {"--sound alsa", "--sound"},
        {"--script", "--script needs a value"},
        {"--bogus", "unknown option \"--bogus\""},
    };
    for (const auto& c : cases) {
        // --version comes first, yet a bad option must still give code 2, so the whole command
        // line is checked before --version acts; --dt 2 and --seed -1 fail, and --clock needs
        // HH:MM:SS with nothing after it and an hour below 25.
        ProgramOutput r = Zwolta(std::string("--version ") + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
    ProgramOutput good =
        Zwolta("--frames 10 --dt 0.02 --clock 06:58:00 --seed 7 --sound null --windowed --version");
    EXPECT_EQ(good.code, 0) << good.out;
}

using ProgramRun = AppDirTest;

// A copy of the program in a folder of its own: that folder is its
// application directory, wherever it is started from.
TEST_F(ProgramRun, FirstStartWritesTheLogAndTheConfiguration) {
    fs::create_directory(dir / "game");
    fs::copy_file(fs::path(ZW_GAME_DIR) / "zwolta", dir / "game" / "zwolta");
    fs::create_directory(dir / "elsewhere");
    // The program is copied into game/ and started from elsewhere/, and the files it writes must
    // appear beside the program, not in the current directory.
    ASSERT_EQ(::chdir((dir / "elsewhere").c_str()), 0);
    std::string cmd = (dir / "game" / "zwolta").string() + " --quit --headless";
    // std::system returns the shell's status, so zero requires the program to exit with 0.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto log = ReadCrLfLines(dir / "game" / "zwlog.txt");
    ASSERT_GT(log.size(), 30u);
    EXPECT_EQ(log[0], std::string(80, '*'));
    // rfind at position 0 checks that the line starts with this text.
    EXPECT_EQ(log[1].rfind(">>>>> Start of ZwEngine in application zwolta ", 0), 0u);
    EXPECT_EQ(log[4], "  >>> I'm in   TZwEngine.Create");
    EXPECT_EQ(log.back(), std::string(80, '*'));
    // ReadCrLfLines marks a final line that lacks CR LF, so the back() check also requires the
    // file to end with CR LF.
    auto ini = ReadCrLfLines(dir / "game" / "config.ini");
    EXPECT_EQ(ini.size(), 45u); // 40 keys and 5 sections
    EXPECT_EQ(ini.front(), "[Main]");
    EXPECT_EQ(ini.back(), "Nickname=Player");
    EXPECT_FALSE(fs::exists(dir / "elsewhere" / "zwlog.txt"));
}

// Without a display the autopilot plays headless; with no game data beside
// the program the start fails and the program still ends instead of waiting.
TEST_F(ProgramRun, WithoutADisplayTheAutopilotPlaysInsteadOfWaiting) {
    fs::copy_file(fs::path(ZW_GAME_DIR) / "zwolta", dir / "zwolta");
    // env -u clears both display variables, and timeout 60 bounds the run; timeout exits with 124
    // when it has to stop the program, so code 0 means the program ended by itself with success.
    ProgramOutput r = zwtest::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 " + (dir / "zwolta").string() +
                                         " --sound null 2>&1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("No display: the autopilot drives the route without one"), std::string::npos) << r.out;
}
