// The whole program's launcher driven by a --script: the same keys reach it
// in a real window (Xvfb in tests) as without a display, modifiers included.
#include "tests/support/GameFolderCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>

namespace {

// The value column of a control's last line in a --dump-ui file.
std::string LastValue(const zwtest::GameFolderCopy& game, const std::string& control) {
    std::string value;
    for (const std::string& l : game.Lines("ui.txt")) {
        if (l.rfind(control + "\t", 0) != 0) continue;
        size_t at = 0;
        for (int tab = 0; tab < 5 && at != std::string::npos; ++tab) at = l.find('\t', at + 1);
        if (at == std::string::npos) continue;
        size_t end = l.find('\t', at + 1);
        value = l.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    return value;
}

} // namespace

TEST(LauncherScript, ScriptedKeysWithModifiersReachTheLauncherWithAndWithoutADisplay) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    zwtest::GameFolderCopy game("zwscript");
    {
        std::ofstream s(game.Path("keys.zws"));
        // Ctrl+Tab three pages on, Ctrl+Shift+Tab one back; Shift+Tab in
        // between moves the focus back and changes no page.
        s << "1.0 press TAB ctrl\n1.3 press TAB ctrl\n1.6 press TAB ctrl\n1.9 press TAB shift\n"
             "2.2 press TAB shift ctrl\n3.0 close\n";
    }
    for (const char* mode : {"--headless", "--windowed"}) {
        std::remove(game.Path("ui.txt").c_str());
        // A real window's GL driver keeps memory until exit: no leak report on it.
        std::string args = std::string(mode) + " --sound null --script keys.zws --dump-ui ui.txt";
        auto r = std::string(mode) == "--windowed"
                     ? zwtest::RunCommand("cd " + game.dir.string() +
                                          " && ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ./zwolta " + args + " 2>&1")
                     : game.Run(args, true);
        ASSERT_EQ(r.code, 0) << mode << ": " << r.out;
        EXPECT_EQ(LastValue(game, "pcMainPages"), "tsSettings") << mode;
    }
}
