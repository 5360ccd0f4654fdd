#pragma once
// A fresh application directory per test, with the engine log captured in it.
#include "shell/LogWriter.h"
#include "tests/support/ProcessState.h"
#include "util/ZwLog.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace zwtest {

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& name) {
    return std::string(ZW_TEST_DIR) + "/shell/fixtures/" + name;
}

inline void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines of a CR LF file, without their ends.
inline std::vector<std::string> ReadCrLfLines(const fs::path& p) {
    std::string t = ReadText(p);
    std::vector<std::string> out;
    size_t i = 0;
    while (i < t.size()) {
        size_t e = t.find("\r\n", i);
        if (e == std::string::npos) {
            out.push_back(t.substr(i) + "<no CR LF>");
            break;
        }
        out.push_back(t.substr(i, e - i));
        i = e + 2;
    }
    return out;
}

// Makes a temporary folder the application and current directory.
class AppDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<TempAppDir>("zwshell");
        ASSERT_TRUE(app->Made());
        dir = app->Dir();
    }
    void TearDown() override {
        StopLog();
        app.reset();
    }
    // Installs a log file in the folder as the engine log.
    void StartLog() {
        logWriter = std::make_unique<zw::LogWriter>((dir / "test.log").string(), "zwtest");
        zw::SetEngineLog(logWriter.get());
    }
    void StopLog() {
        zw::SetEngineLog(nullptr);
        logWriter.reset();
    }
    // Everything logged so far.
    std::vector<std::string> LogLines() {
        if (logWriter) logWriter->Flush();
        return ReadCrLfLines(dir / "test.log");
    }
    bool Logged(const std::string& line) {
        for (const auto& l : LogLines())
            if (l == line) return true;
        return false;
    }

    std::unique_ptr<TempAppDir> app;
    fs::path dir;
    std::unique_ptr<zw::LogWriter> logWriter;
};

} // namespace zwtest
