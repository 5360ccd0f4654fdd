// The demo's key table, the README's driving-key table and the Manual tell
// the same keys: every bound action has its README row (key and words from
// joyst.bu) and a Manual line that names its key.
#include "game/ControlsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The key's name as the README and the Manual write it.
const std::map<int, std::string> kLabels = {
    {16, "Shift"},   {17, "Ctrl"},     {32, "Space"},   {33, "Page Up"}, {34, "Page Down"}, {35, "End"},
    {37, "Left arrow"}, {38, "Up arrow"}, {39, "Right arrow"}, {40, "Down arrow"}, {45, "Insert"},
    {46, "Delete"},  {96, "Num 0"},    {97, "Num 1"},   {98, "Num 2"},   {99, "Num 3"},     {100, "Num 4"},
    {101, "Num 5"},  {102, "Num 6"},   {107, "Num+"},   {109, "Num-"},   {188, ","},        {190, "."},
    {191, "/"},
};

std::string Label(int code) {
    if (auto it = kLabels.find(code); it != kLabels.end()) return it->second;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return std::string(1, char(code));
    if (code >= 112 && code <= 123) return "F" + std::to_string(code - 111);
    return "code " + std::to_string(code);
}

// The keys a Manual line names before its colon: "  A / Z: gear up" -> A, Z;
// "  Shift + Up arrow / Down arrow: ..." -> Shift, Up arrow, Down arrow.
std::set<std::string> ManualKeys(const std::string& manual) {
    std::set<std::string> keys;
    for (const std::string& line : Lines(manual)) {
        if (line.rfind("  ", 0) != 0) continue;
        size_t colon = line.find(": ", 2);
        if (colon == std::string::npos) continue;
        std::string part = std::regex_replace(line.substr(2, colon - 2), std::regex(R"( \([^)]*\))"), "");
        // "," and "." are keys themselves: split at " / " and " + " first.
        std::regex sep(R"( / | \+ )"), list(", ");
        for (std::sregex_token_iterator it(part.begin(), part.end(), sep, -1), end; it != end; ++it) {
            std::string piece = *it;
            for (std::sregex_token_iterator k(piece.begin(), piece.end(), list, -1); k != end; ++k) keys.insert(*k);
        }
    }
    return keys;
}

} // namespace

TEST(KeyTableTest, ReadmeAndManualTellTheDemoKeys) {
    const std::string root = std::string(ZW_TEST_DIR) + "/..";
    zw::TControls controls;
    zw::WczytajKlawisze(root + "/data/joyst.bu", controls, nullptr);
    std::vector<std::string> bu = Lines(Read(root + "/data/joyst.bu"));
    std::string readme = Read(root + "/README.md");
    std::set<std::string> manual = ManualKeys(Read(root + "/data/Languages/English/Manual.txt"));
    ASSERT_GT(manual.size(), 40u);

    int rows = 0;
    for (int a = 1; a <= zw::kKeyActions; ++a) {
        SCOPED_TRACE("action " + std::to_string(a));
        int code = controls.Klawisze[size_t(a)];
        std::smatch m;
        ASSERT_LT(size_t(a + 5), bu.size());
        ASSERT_TRUE(std::regex_match(bu[size_t(a + 5)], m, std::regex(R"(\d+ action (\d+): (.*?)( \([^()]*\))?)")));
        ASSERT_EQ(m[1].str(), std::to_string(a));
        std::string row = "| " + std::to_string(a) + " | " + Label(code) + " | " + m[2].str() + " |";
        bool inReadme = readme.find("\n" + row + "\n") != std::string::npos;
        if (code == 0) {
            EXPECT_EQ(readme.find("\n| " + std::to_string(a) + " | "), std::string::npos);
            continue;
        }
        ++rows;
        EXPECT_TRUE(inReadme) << row;
        EXPECT_TRUE(manual.count(Label(code))) << Label(code) << " is not in the Manual";
    }
    EXPECT_EQ(rows, 58);
}
