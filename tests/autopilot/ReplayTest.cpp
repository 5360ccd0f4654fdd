// Recorded drives are tests: each tests/replays/NAME.zws (recorded with
// --record; its header holds the seed, the clock and the frame time, and the
// bus is named by a "# model" line) is replayed headless, and the digest of
// its --dump-state (the bus, the route's times and counts, the service's
// passengers, the fuel, the frame count) must equal NAME.digest beside it. A
// change that alters a drive fails here; commit the new digest with the
// reason (ZW_UPDATE_REPLAYS=1 writes it).
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of a top-level key of a JSON object, as written.
std::string Section(const std::string& json, const std::string& key) {
    size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    size_t start = at + key.size() + 3, i = start;
    int depth = 0;
    bool inString = false;
    for (; i < json.size(); ++i) {
        char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']') {
            if (depth == 0) break;
            if (--depth == 0) {
                ++i;
                break;
            }
        } else if (c == ',' && depth == 0)
            break;
    }
    return json.substr(start, i - start);
}

std::string Header(const std::string& text, const std::string& name) {
    size_t at = text.find("# " + name + " ");
    if (at == std::string::npos) return "";
    size_t start = at + name.size() + 3;
    return text.substr(start, text.find('\n', start) - start);
}

} // namespace

TEST(ReplayTest, EveryRecordedDriveRepeatsItsDigest) {
    fs::path replays = fs::path(ZW_TEST_DIR) / "replays";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(replays)) {
        if (entry.path().extension() != ".zws") continue;
        ++count;
        std::string text = ReadAll(entry.path());
        std::string seed = Header(text, "seed"), clock = Header(text, "clock"), dt = Header(text, "dt");
        std::string model = Header(text, "model");
        ASSERT_FALSE(seed.empty() || clock.empty() || dt.empty() || model.empty()) << entry.path();

        char tmpl[] = "/tmp/zwreplay-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        fs::path dir = tmpl;
        fs::copy(ZW_GAME_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* f : {"config.ini", "zwlog.txt", "MapLog.txt"})
            fs::remove(dir / f);
        std::ofstream(dir / "config.ini", std::ios::binary)
            << "[Main]\r\nModel=" << model << "\r\nTexture=Plofmar\r\n"
            << "[Game]\r\nEscKeyExit=1\r\nSteeringWheelSens=15\r\nAccPedalSens=10\r\n";
        zwtest::CommandResult r =
            zwtest::RunCommand("timeout 300 " + (dir / "zwolta").string() +
                               " --headless --autostart --frames 1000000 --sound null --seed " + seed +
                               " --clock " + clock + " --dt " + dt + " --script " + entry.path().string() +
                               " --dump-state " + (dir / "state.json").string() + " 2>&1");
        ASSERT_EQ(r.code, 0) << r.out;
        std::string state = ReadAll(dir / "state.json");
        std::string digest = "frames " + Section(Section(state, "run"), "frames") + "\nbus " +
                             Section(state, "bus") + "\nroute " + Section(state, "route") + "\nservice " +
                             Section(state, "service") + "\nfuel " + Section(state, "fuel") + "\n";
        fs::path digestFile = entry.path();
        digestFile.replace_extension(".digest");
        if (std::getenv("ZW_UPDATE_REPLAYS")) std::ofstream(digestFile, std::ios::binary) << digest;
        EXPECT_EQ(digest, ReadAll(digestFile)) << entry.path();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    EXPECT_GE(count, 1);
}
