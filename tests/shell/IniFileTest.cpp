/*
 * Exercises IniFile in two ways: in memory through FromText and Text, and on disk through a
 * file-name constructor that writes after each change unless BeginUpdate defers the writes until
 * EndUpdate. Reads match section and key names without regard to case and take the first match.
 * Writes change a value in place, append a missing key to its section or a missing section to the
 * end, and keep every untouched line, its line end and a leading byte order mark. Failing to read
 * or write the file raises EInOutError.
 */
#include "ShellTestSupport.h"

#include "platform/format/IniFile.h"
#include "util/Errors.h"

using namespace zw;
using namespace zwtest;

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
    // Values are trimmed, so " Polski " reads as Polski, and [game] and [Game] count as one
    // section name.
    IniFile ini = IniFile::FromText("; comment\r\n[Main]\r\nLanguage = Polski \r\n[game]\r\nseason=3\r\n"
                                    "[Game]\r\nSeason=9\r\n");
    EXPECT_EQ(ini.ReadString("MAIN", "language", "x"), "Polski");
    EXPECT_EQ(ini.ReadInteger("Game", "Season", 1), 3); // the first entry wins
    EXPECT_EQ(ini.ReadString("Main", "Missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("Nope", "Language", "def"), "def");
    EXPECT_TRUE(ini.SectionExists("GAME"));
    EXPECT_TRUE(ini.ValueExists("main", "LANGUAGE"));
    // A comment line yields no key.
    EXPECT_FALSE(ini.ValueExists("main", "comment"));
}

TEST(IniFile, IntegersAcceptDecimalAndHexAndFallBackToTheDefault) {
    struct Case {
        const char* value;
        int want;
    } cases[] = {
        {"12", 12},          {"-7", -7},
        {" 42 ", 42},        {"+5", 5},
        {"0x10", 16},        {"0X1f", 31},
        {"0xFFFFFFFF", -1},  {"0x7FFFFFFF", 2147483647},
        {"abc", 99},         {"", 99},
        {"12abc", 99},       {"1.5", 99},
        {"0x", 99},          {"0xG", 99},
        {"99999999999", 99}, {"0x100000000", 99},
        {"--1", 99},         {"-2147483648", -2147483647 - 1},
    };
    // Hex takes 32 bits and wraps, so 0xFFFFFFFF gives -1, while 0x100000000 and decimal
    // 99999999999 overflow and give the default; a sign, surrounding blanks and 0X are accepted,
    // trailing text is not, and -2147483648 is written -2147483647 - 1 because 2147483648 alone
    // does not fit an int.
    for (const auto& c : cases) {
        IniFile ini = IniFile::FromText(std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.want) << c.value;
    }
    IniFile ini = IniFile::FromText("[S]\nOn=1\nOff=0\nOdd=-3\nBad=yes\n");
    // Any integer other than 0 is true, so -3 is true; "yes" is not an integer, so it yields
    // whatever default is passed.
    EXPECT_TRUE(ini.ReadBool("S", "On", false));
    EXPECT_FALSE(ini.ReadBool("S", "Off", true));
    EXPECT_TRUE(ini.ReadBool("S", "Odd", false));
    EXPECT_TRUE(ini.ReadBool("S", "Bad", true));
    EXPECT_FALSE(ini.ReadBool("S", "Bad", false));
}

TEST(IniFile, WritesReplaceInPlaceOrAppendToTheSectionKeepingOtherLines) {
    const std::string before = "; my settings\r\n"
                               "[Main]\r\n"
                               "  language = Polski\t\r\n"
                               "Unknown=keep me\r\n"
                               "\r\n"
                               "[Other]\n"
                               "odd line without equals\n"
                               "x=1";
    IniFile ini = IniFile::FromText(before);
    // The replacement keeps the line's own key spelling, indentation and the space before =, and
    // drops the old value together with its trailing tab.
    ini.WriteString("MAIN", "Language", "English");
    // A new key goes after the last key of [Main], ahead of the blank line.
    ini.WriteString("Main", "Map", "a.ms1");
    // "x=1" had no line end, so it gains CR LF before y=2 follows; lines read with LF keep their
    // LF.
    ini.WriteString("Other", "y", "2");
    // A missing section is appended at the end with CR LF line ends.
    ini.WriteString("Network", "Nickname", "Bob");
    EXPECT_EQ(ini.Text(), "; my settings\r\n"
                          "[Main]\r\n"
                          "  language =English\r\n"
                          "Unknown=keep me\r\n"
                          "Map=a.ms1\r\n"
                          "\r\n"
                          "[Other]\n"
                          "odd line without equals\n"
                          "x=1\r\n"
                          "y=2\r\n"
                          "[Network]\r\n"
                          "Nickname=Bob\r\n");
}

TEST(IniFile, ValuesCannotSplitTheirLine) {
    IniFile ini = IniFile::FromText("[S]\r\nK=1\r\n");
    // CR and LF each become a space, so the value stays on one line and cannot open a section.
    ini.WriteString("S", "K", "two\r\n[Evil]\nX=1");
    EXPECT_EQ(ini.Text(), "[S]\r\nK=two  [Evil] X=1\r\n");
    EXPECT_FALSE(ini.SectionExists("Evil"));
}

TEST(IniFile, EmptyStoresFindNothingAndNewFilesUseCrLf) {
    IniFile empty;
    EXPECT_EQ(empty.ReadString("A", "B", "d"), "d");
    // With no existing lines to follow, new text uses CR LF.
    empty.WriteInteger("A", "B", 3);
    EXPECT_EQ(empty.Text(), "[A]\r\nB=3\r\n");
}

using IniFileDisk = AppDirTest;

TEST_F(IniFileDisk, EachWriteReachesTheFileAndUpdatesCanBeBatched) {
    fs::path p = dir / "c.ini";
    IniFile ini(p.string());
    // Opening a missing file is not an error and writes nothing.
    EXPECT_FALSE(fs::exists(p)); // opening a missing file creates nothing
    ini.WriteBool("S", "A", true);
    EXPECT_EQ(ReadText(p), "[S]\r\nA=1\r\n");
    // Between BeginUpdate and EndUpdate writes stay in memory, and EndUpdate writes them all at
    // once.
    ini.BeginUpdate();
    ini.WriteBool("S", "B", false);
    EXPECT_EQ(ReadText(p), "[S]\r\nA=1\r\n");
    ini.EndUpdate();
    EXPECT_EQ(ReadText(p), "[S]\r\nA=1\r\nB=0\r\n");
    // The save leaves no c.ini.tmp behind.
    EXPECT_FALSE(fs::exists(dir / "c.ini.tmp"));
    EXPECT_EQ(IniFile(p.string()).ReadBool("S", "A", false), true);
}

TEST_F(IniFileDisk, UnreadableAndUnwritableFilesRaiseInputOutputErrors) {
    // A folder with the file's name makes the constructor throw, while a file in a missing folder
    // fails only at the first write.
    fs::create_directory(dir / "folder.ini"); // exists, cannot be read as a file
    EXPECT_THROW(IniFile((dir / "folder.ini").string()), EInOutError);
    IniFile ini((dir / "missing" / "c.ini").string());
    EXPECT_THROW(ini.WriteString("S", "K", "v"), EInOutError);
}

TEST(IniFile, AByteOrderMarkIsSkippedOnReadingAndKeptOnWriting) {
    // The second argument names the text's file; BeginUpdate then keeps the write in memory, as in
    // the disk test, so only Text is checked.
    IniFile ini = IniFile::FromText("\xEF\xBB\xBF[Main]\r\nLanguage=Polski\r\n", "config.ini");
    EXPECT_TRUE(ini.SectionExists("Main"));
    EXPECT_EQ(ini.ReadString("Main", "Language", "x"), "Polski");
    ini.BeginUpdate();
    ini.WriteString("Main", "Map", "a.ms1");
    // The key joins the file's own first section: no second [Main] appears.
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[Main]\r\nLanguage=Polski\r\nMap=a.ms1\r\n");
    IniFile plain = IniFile::FromText("[Main]\nA=1\n");
    EXPECT_EQ(plain.Text(), "[Main]\nA=1\n") << "no mark is added where there was none";
}
