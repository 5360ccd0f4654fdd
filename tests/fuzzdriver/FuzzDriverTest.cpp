// The fuzz driver: a seed picks the mutations, a failing input is saved and
// replays on its own, a hang is cut off and saved too.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zwtest;
namespace fs = std::filesystem;

namespace {

class FuzzDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zwfuzzdriver-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "corpus");
        fs::create_directories(dir / "saved");
        // One bit away from the failing "BOOM".
        std::ofstream(dir / "corpus/near", std::ios::binary) << "BOOL and more";
    }
    void TearDown() override { fs::remove_all(dir); }
    CommandResult Run(const std::string& args) {
        return RunCommand(std::string(ZW_BUILD_DIR) + "/fuzz/fuzz_driver_selftest " + args + " 2>&1");
    }
    std::vector<fs::path> Saved() {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir / "saved"))
            out.push_back(e.path());
        return out;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

} // namespace

TEST_F(FuzzDriver, AFailingInputIsSavedUnderItsSeedAndReplays) {
    std::string args =
        (dir / "corpus").string() + " --seed 7 --runs 200000 --save " + (dir / "saved").string();
    CommandResult first = Run(args);
    EXPECT_NE(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("seed 7"), std::string::npos) << first.out;
    auto saved = Saved();
    ASSERT_EQ(saved.size(), 1u) << first.out;
    std::string name = saved[0].filename().string();
    EXPECT_EQ(name.rfind("crash-fuzz_driver_selftest-7-", 0), 0u) << name;
    EXPECT_EQ(Read(saved[0]).substr(0, 4), "BOOM");
    EXPECT_NE(first.out.find(saved[0].string()), std::string::npos) << first.out;

    // The same seed finds the same input at the same mutation.
    fs::rename(saved[0], dir / "first");
    Run(args);
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0].filename().string(), name);
    EXPECT_EQ(Read(Saved()[0]), Read(dir / "first"));

    // The saved file on its own fails again; a harmless one does not.
    EXPECT_NE(Run((dir / "first").string() + " --save " + (dir / "replay").string()).code, 0);
    CommandResult fine = Run((dir / "corpus/near").string());
    EXPECT_EQ(fine.code, 0) << fine.out;
}

TEST_F(FuzzDriver, AHangIsCutOffAndSaved) {
    std::ofstream(dir / "hang", std::ios::binary) << "HANG";
    CommandResult r = Run((dir / "hang").string() + " --hang 1 --save " + (dir / "saved").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("ran past its time limit"), std::string::npos) << r.out;
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Read(Saved()[0]), "HANG");
}
