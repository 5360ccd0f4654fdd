// Damaged text files are named in the log instead of taken silently.
#include "ShellTestSupport.h"

#include "shell/TZwLanguages.h"
#include "util/TextCheck.h"

#include <algorithm>

using namespace zw;
using namespace zwtest;

// TextProblem takes the bytes and a flag for whether a missing final line end counts, and returns
// "" for acceptable text or else the phrase that follows the file name in a log line.
TEST(TextProblem, NamesWhatIsWrong) {
    struct Case {
        std::string bytes;
        bool lastLineEnd;
        const char* want;
    } cases[] = {
        {"[Main]\r\nA=b\r\n", true, ""},
        {"[Main]\tx\fy\r\n\x1a", true, ""},
        {"Wyj\x9c"
         "cie=1\n",
         true, ""}, // Windows-1250 letters are text
        {"\xEF\xBB\xBF[Main]\n", true, ""},
        {"", false, "is empty"},
        {std::string("MZ\x90\x00\x03", 5), false, "holds binary data (byte 0x00 at offset 3)"},
        {"[Main]\r\nA=b", false, ""},
        {"[Main]\r\nA=b", true, "ends inside a line (cut short?)"},
    };
    // Tab, form feed, a trailing 0x1a, a byte order mark and high bytes all pass; in the MZ case
    // 0x90 at offset 2 passes and the zero at offset 3 is reported, and an unfinished last line is
    // reported only when the flag is true.
    for (const auto& c : cases)
        EXPECT_EQ(TextProblem(c.bytes, c.lastLineEnd), c.want) << c.bytes;
}

class DamagedLanguage : public AppDirTest {
  protected:
    void SetUp() override {
        AppDirTest::SetUp();
        // The lang fixture supplies the game's language folders, and the log starts after the
        // copy.
        fs::copy(Fixture("lang"), dir, fs::copy_options::recursive);
        StartLog();
    }
};

TEST_F(DamagedLanguage, AnEmptyOrBinaryTextFileIsNamedOnce) {
    struct Case {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"", "is empty"},
        {std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), "holds binary data (byte 0x00 at offset 8)"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the Polski text file and installs a new log writer before the
        // languages load.
        WriteText(dir / "Languages/Polski/Text.lng", c.bytes);
        StopLog();
        StartLog();
        TZwLanguages lang("Polski");
        // The Polski file is unusable, yet this lookup still returns the English text.
        EXPECT_EQ(lang.GetText("Launcher", "OnlyEnglish"), "Only in English"); // the game goes on
        auto log = LogLines();
        // Offset 8 is the first zero byte in the second case; the expected line must appear
        // exactly once for this load.
        std::string line = "Language file \"" + (dir / "Languages/Polski/Text.lng").string() + "\" " + c.says;
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [&](const std::string& l) { return l.find(line) != std::string::npos; }),
                  1)
            << line;
    }
}
