/*
 * Tests small helpers: picking comma fields, number and time text that always uses a dot,
 * Windows-1250 conversion, the seeded random generator and half-even rounding, and resolving paths
 * under the app folder. Tests that change process-wide state (the seed, the app folder) hold a
 * zwtest::ProcessStateGuard, which puts that state back when the test ends. The last test checks
 * the guard itself.
 */
#include "util/Cp1250.h"
#include "util/Errors.h"
#include "util/Fields.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/Random.h"

#include "tests/support/ProcessState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zw;

TEST(CommaField, PicksFieldsUntrimmedAndFallsBackToLast) {
    // An index past the last field gives the last one: 3 and 255 on "a,b,c" both give "c", and
    // "x," has an empty last field, so index 5 gives "". Spaces are kept, as in " b".
    struct Case { const char* line; int n; const char* want; } cases[] = {
        {"a,b,c", 0, "a"}, {"a,b,c", 1, "b"}, {"a,b,c", 2, "c"},
        {"a,b,c", 3, "c"}, {"a,b,c", 255, "c"}, {" a , b", 1, " b"},
        {"", 0, ""}, {"x,,y", 1, ""}, {"x,", 1, ""}, {"x,", 5, ""}, {"single", 4, "single"},
    };
    for (auto& c : cases) EXPECT_EQ(CommaField(c.line, c.n), c.want) << c.line << " #" << c.n;
}

TEST(NumText, ParsesWithDotWhateverTheText) {
    EXPECT_DOUBLE_EQ(ParseFloat(" 2.5 "), 2.5);
    EXPECT_DOUBLE_EQ(ParseFloat("-0.25"), -0.25);
    // ParseFloatPrefix skips leading spaces and stops at the first character that is not part of
    // the number; ParseFloat needs the whole text to be a number apart from surrounding spaces.
    EXPECT_DOUBLE_EQ(ParseFloatPrefix("  4.7 rest of line"), 4.7);
    // Only a dot is a decimal point: "2,5" is an error, not 2 and not 2.5.
    EXPECT_THROW(ParseFloat("2,5"), EConvertError);
    EXPECT_THROW(ParseFloat(""), EConvertError);
    EXPECT_THROW(ParseFloatPrefix("abc"), EConvertError);
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_THROW(ParseInt("4x"), EConvertError);
    EXPECT_EQ(ParseIntOr("zz", 7), 7);
    EXPECT_EQ(FloatText(2.5), "2.5");
    EXPECT_EQ(FloatText(100), "100");
    EXPECT_EQ(FixedText(3.14159, 2), "3.14");
}

TEST(NumText, TimesAreDayFractions) {
    // A time is a fraction of a day: 12:00 is 0.5 and 06:00 is 0.25.
    EXPECT_DOUBLE_EQ(ParseTime("12:00"), 0.5);
    EXPECT_EQ(TimeText(0.5), "12:00:00");
    EXPECT_EQ(TimeText(ParseTime("06:58:30")), "06:58:30");
    // TimeText wraps into a single day: 1.25 shows as 06:00:00, and -0.25 shows as one day minus
    // six hours, 18:00:00.
    EXPECT_EQ(TimeText(1.25), "06:00:00");
    EXPECT_EQ(TimeText(-0.25), "18:00:00");
    // Hours above 23, a bare number and four fields are all refused.
    EXPECT_THROW(ParseTime("25:00"), EConvertError);
    EXPECT_THROW(ParseTime("7"), EConvertError);
    EXPECT_THROW(ParseTime("1:2:3:4"), EConvertError);
}

TEST(Cp1250, PolishLettersRoundTrip) {
    std::string cp = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    std::string utf = Cp1250ToUtf8(cp);
    EXPECT_EQ(utf, "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    EXPECT_EQ(Utf8ToCp1250(utf), cp);
    // A character with no Windows-1250 code becomes "?", and so does a byte that has no mapping
    // the other way.
    EXPECT_EQ(Utf8ToCp1250("日"), "?");
    EXPECT_EQ(Cp1250ToUtf8("\x81"), "?");
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    zwtest::ProcessStateGuard saved;
    RandomSeed(7);
    std::vector<int> a;
    // Random(10) gives values 0..9, and seeding again with 7 must repeat the same 100 values.
    for (int i = 0; i < 100; ++i) a.push_back(Random(10));
    RandomSeed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random(10), a[size_t(i)]);
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 10);
    // Random(0) gives 0 rather than failing.
    EXPECT_EQ(Random(0), 0);
    // Exact halves go to the even neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0, -1.5 to -2); other
    // values round to the nearest whole number, as 2.6 to 3.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}

TEST(Paths, ResolvesBackslashesAndLetterCase) {
    zwtest::ProcessStateGuard saved;
    namespace fs = std::filesystem;
    // remove_all first clears anything left by an earlier run.
    fs::path root = fs::temp_directory_path() / "zw_paths_test";
    fs::remove_all(root);
    fs::create_directories(root / "Maps" / "Sub");
    { std::ofstream(root / "Maps" / "Sub" / "City.ms1") << "x"; }
    // The folder is set with a trailing slash; AppDir returns it without the slash and AppDirSlash
    // with it.
    SetAppDir(root.string() + "/");
    EXPECT_EQ(AppDir(), root.string());
    EXPECT_EQ(AppDirSlash(), root.string() + "/");
    // AppPath turns backslashes into / and matches each part to the real entry regardless of
    // letter case, so the result carries the names as they are stored on disk.
    EXPECT_EQ(AppPath("maps\\sub\\CITY.MS1"), (root / "Maps" / "Sub" / "City.ms1").string());
    // A leading backslash is still resolved under the app folder, not at the root.
    EXPECT_EQ(AppPath("\\Maps\\Sub"), (root / "Maps" / "Sub").string());
    EXPECT_TRUE(FileExists(AppPath("MAPS\\SUB\\city.ms1")));
    EXPECT_FALSE(FileExists(AppPath("Maps\\none.ms1")));
    EXPECT_THROW(ReadFileBytes(AppPath("Maps\\none.ms1")), EInOutError);
    // The extension filter ".MS1" matches "City.ms1" regardless of case.
    auto names = ListDirectory(root / "Maps" / "Sub", false, true, ".MS1");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "City.ms1");
    // JoinPath leaves exactly one separator between the parts.
    EXPECT_EQ(JoinPath("a/", "\\b"), "a/b");
    EXPECT_EQ(StemOf("x/y/Name.ms1"), "Name");
    fs::remove_all(root);
}

// Checks that the guards put back the app folder, the working directory, the seed and the
// generator's position, and that they free an Engine left behind and reset it to null.
TEST(ProcessStateGuard, PutsBackWhatATestChanged) {
    std::string app = AppDir();
    auto cwd = std::filesystem::current_path();
    RandomSeed(99);
    int next = Random(1000);
    // Seeding with 99 again makes next the value the generator gives after that seed; it is
    // compared at the end, once the guard has put the state back.
    RandomSeed(99);
    {
        // TempAppDir makes a folder and, while it lives, points both the working directory and the
        // app folder at it.
        zwtest::TempAppDir temp("zwguard");
        ASSERT_TRUE(temp.Made());
        EXPECT_EQ(std::filesystem::current_path(), temp.Dir());
        EXPECT_EQ(AppDir(), temp.Dir().string());
        RandomSeed(5);
        Random(10);
        Engine = new TZwEngine(); // left behind by the test: freed by the guard
    }
    EXPECT_EQ(Engine, nullptr);
    EXPECT_EQ(AppDir(), app);
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    // Both the last seed and the generator's position are put back, so Random(1000) after the
    // block equals next.
    EXPECT_EQ(LastRandomSeed(), 99u);
    EXPECT_EQ(Random(1000), next) << "the generator goes on where it was";
}
