// The demo world with files cut short, garbled or gone, one and a few at a
// time: the game still reaches its frames and ends cleanly, the logs name
// each fault with its file (and line, where the file has lines), and the
// player's own lines of config.ini survive the run.
#include "tests/support/GameFolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
// Map path relative to the game folder, with no extension; the cases append .ms1, .vt1 or .tr1 to
// reach each of the map's files.
const std::string kMap = "Maps/Tralnik_101-1_DP_4.33-13.27";
// Bus folder relative to the game folder; its desc.bs1 and texture-set files are the targets of
// the bus cases.
const std::string kBus = "model/Orvena City";

// One fault to inflict on one file of the copied game folder; what line means depends on kind, and
// prefix and with are used only by ChangedLine.
struct Damage {
    enum Kind { Missing, Truncated, GarbledLine, ChangedLine } kind;
    std::string file;
    int line = 0;       // GarbledLine: 1-based; Truncated: bytes kept (0: half)
    std::string prefix; // ChangedLine: the first line starting so
    std::string with;
};

// With line left at 0, Apply keeps the first half of the file's bytes, so a 1000-byte file keeps
// 500.
Damage Cut(const std::string& f) {
    return {Damage::Truncated, f, 0, "", ""};
}
// Cut inside a quoted file name: the line cannot be read as it stands.
Damage CutAt(const std::string& f, int bytes) {
    // bytes is the exact count of leading bytes kept; only a count above zero is taken as given,
    // and 0 falls back to half.
    return {Damage::Truncated, f, bytes, "", ""};
}
Damage Gone(const std::string& f) {
    return {Damage::Missing, f, 0, "", ""};
}
// line is 1-based, and Apply asserts it is no greater than the file's line count.
Damage Garble(const std::string& f, int line) {
    return {Damage::GarbledLine, f, line, "", ""};
}
// Only the first line that begins with prefix is replaced, and it is replaced whole by with.
Damage Change(const std::string& f, const std::string& prefix, const std::string& with) {
    return {Damage::ChangedLine, f, 0, prefix, with};
}

// One named scenario: all of its damage is applied before a single run, and afterwards each
// pattern in named must match some log line.
struct Case {
    std::string name;
    std::vector<Damage> damage;
    std::vector<std::string> named; // one regex per fault, matched against one log line
};

// Binary mode returns line endings and stray bytes unaltered; a file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Splits on '\n' only, keeping any '\r', so a trailing newline gives a final empty piece and
// JoinLines rebuilds the text byte for byte. Example: "a\nb\n" gives {"a", "b", ""}, and empty
// text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    // Using <= pushes the piece after the last newline even when that piece is empty.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Inverse of SplitLines: a newline goes between elements, with none after the last.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return out;
}

// The file is read and split before the switch, so each edit starts from the bytes as they were; a
// failed ASSERT returns from Apply only, and RunCase carries on.
void Apply(const fs::path& dir, const Damage& d) {
    fs::path p = dir / d.file;
    ASSERT_TRUE(fs::exists(p)) << d.file;
    std::string bytes = ReadAll(p);
    std::vector<std::string> lines = SplitLines(bytes);
    switch (d.kind) {
    case Damage::Missing:
        fs::remove(p);
        break;
    case Damage::Truncated:
        // Example: CutAt with 300 keeps exactly the first 300 bytes; Cut keeps bytes.size() / 2,
        // rounded down.
        WriteAll(p, bytes.substr(0, d.line > 0 ? size_t(d.line) : bytes.size() / 2));
        break;
    case Damage::GarbledLine:
        ASSERT_LE(size_t(d.line), lines.size()) << d.file;
        lines[size_t(d.line - 1)] = std::string("\x01\xfe@#%~ 9e99x,,\"");
        WriteAll(p, JoinLines(lines));
        break;
    case Damage::ChangedLine: {
        // rfind at position 0 only matches at the start, so this is a prefix test.
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(d.prefix, 0) == 0; });
        ASSERT_NE(it, lines.end()) << d.file << " has no line " << d.prefix;
        *it = d.with;
        WriteAll(p, JoinLines(lines));
        break;
    }
    }
}

// What a player may have written into config.ini: notes and a section of
// their own among the game's keys.
const std::vector<std::string> kPlayerConfig = {
    "; my bus, my town", "[Main]",          "Language=English",   "Map=Tralnik_101-1_DP_4.33-13.27.ms1",
    "Model=Orvena City", "Texture=Plofmar", "; the night run",    "[Game]",
    "Traffic=1",         "[Mine]",          "Favourite=line 101", "Note=rush hour at 7",
};

// Each log line is searched on its own, so a pattern cannot match across a line break.
bool Named(const std::string& logs, const std::string& pattern) {
    std::regex re(pattern);
    for (const std::string& line : SplitLines(logs))
        if (std::regex_search(line, re)) return true;
    return false;
}

// Every case gets a fresh copy of the game folder, so one case's damage never reaches another.
void RunCase(const Case& c) {
    SCOPED_TRACE(c.name);
    zwtest::GameFolderCopy g("zwcorrupt");
    ASSERT_FALSE(g.dir.empty());
    std::string config;
    for (const std::string& l : kPlayerConfig)
        config += l + "\r\n";
    // Lines are written with CRLF endings, which lets the final check look for each line followed
    // by "\r\n".
    WriteAll(g.dir / "config.ini", config);
    for (const Damage& d : c.damage)
        Apply(g.dir, d);
    zwtest::CommandResult r =
        g.Run("--headless --autostart --frames 3 --dt 0.02 --seed 1 --clock 07:00:00 --trace trace.json");
    EXPECT_EQ(r.code, 0) << r.out;
    // Every frame ran and was traced, and the engine closed down.
    EXPECT_EQ(SplitLines(g.Read("trace.json")).size(), 4u) << "three frames and the file's end";
    std::string zwlog = g.Read("zwlog.txt"), mapLog = g.Read("MapLog.txt");
    // The text is matched exactly as the engine writes it, spelling included.
    EXPECT_NE(zwlog.find("ZwEngine succesfully stopped"), std::string::npos);
    for (const std::string& n : c.named)
        EXPECT_TRUE(Named(zwlog + "\n" + mapLog, n)) << "not named: " << n;
    std::string after = g.Read("config.ini");
    for (const std::string& l : kPlayerConfig)
        EXPECT_NE(after.find(l + "\r\n"), std::string::npos) << "config.ini lost \"" << l << "\"\n" << after;
}

// Lets gtest show a Case by its name in failure messages.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class CorruptData : public ::testing::TestWithParam<Case> {};

TEST_P(CorruptData, TheGameRunsNamesTheFaultAndKeepsThePlayersConfig) {
    RunCase(GetParam());
}

// Regex forms of the map's file names as the logs print them, with the backslash separator and the
// dots escaped.
const std::string kMs1 = R"(Maps\\Tralnik_101-1_DP_4\.33-13\.27\.ms1)";
const std::string kVt1 = R"(Maps\\Tralnik_101-1_DP_4\.33-13\.27\.vt1)";
const std::string kTr1 = R"(Maps\\Tralnik_101-1_DP_4\.33-13\.27\.tr1)";

// Each case lists its patterns in the order of its damage; FourAtOnce checks that faults in four
// different files are each reported in one run.
const Case kCases[] = {
    {"MapCutShort", {Cut(kMap + ".ms1")}, {kMs1 + ", line \\d+: "}},
    {"MapWithBinaryBytes", {Garble(kMap + ".ms1", 8)}, {kMs1 + "\" holds binary data"}},
    {"LanesCutShort", {Cut(kMap + ".vt1")}, {kVt1 + ", line \\d+: "}},
    {"LanesGarbled", {Garble(kMap + ".vt1", 5)}, {kVt1 + ", line 5: "}},
    {"VehicleListGarbled", {Garble(kMap + ".tr1", 2)}, {kTr1 + ", line 2: "}},
    {"BusDescriptionCutShort", {CutAt(kBus + "/desc.bs1", 300)}, {R"(desc\.bs1\[\d+\]:.*ignored)"}},
    {"BusDescriptionBadNumber",
     {Change(kBus + "/desc.bs1", "VW", "VW ciezki")},
     {R"(Orvena City/desc\.bs1, line \d+: "ciezki" is not a number)"}},
    {"BoardsMissing", {Gone(kBus + "/Plofmar/wysw.bus")}, {R"(Cannot open file .*Plofmar/wysw\.bus)"}},
    {"EngineGarbled", {Garble("BusEngine/su15.eng", 3)}, {R"(BusEngine\\su15\.eng, line 3: )"}},
    {"ControlsGarbled", {Garble("joyst.bu", 3)}, {R"(joyst\.bu, line 3: )"}},
    {"ShelterModelCutShort", {Cut("scene/city/wiata.3ds")}, {kMs1 + R"(\[\d+\]:.*wiata\.3ds.*truncated)"}},
    {"FourAtOnce",
     {Cut(kMap + ".ms1"), Garble(kMap + ".tr1", 2), Garble("BusEngine/su15.eng", 3), Garble("joyst.bu", 3)},
     {kMs1 + ", line \\d+: ", kTr1 + ", line 2: ", R"(su15\.eng, line 3: )", R"(joyst\.bu, line 3: )"}},
};

// Each test is named after its Case name, so these names must be unique and usable as gtest names.
INSTANTIATE_TEST_SUITE_P(DemoWorld, CorruptData, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

} // namespace
