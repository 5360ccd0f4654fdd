/*
 * Gives each test its own game folder built from the launcher fixture and the built program's
 * Languages, plus a way to start a TZwEngine and a TZwLauncherForm on a config.ini the test
 * chooses. Start writes the configuration with CR LF ends before the engine is created, so the
 * engine starts on it. LogLines flushes the engine's log and reads zwlog.txt back, so it needs a
 * started engine. Teardown destroys the launcher, then the engine, then the folder.
 */
#pragma once
// A game folder of its own per test: the fixture maps and buses, the
// project's language files, and a config.ini written by the test. The
// engine (log, configuration, languages) is created on it.
#include "platform/ui/FolderChooser.h"
#include "shell/TZwEngine.h"
#include "shell/TZwLauncherForm.h"
#include "tests/support/ProcessState.h"
#include "util/Errors.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace zwtest {

namespace fs = std::filesystem;

// Reads in binary mode so CR LF comes back as written; a file that cannot be opened reads as
// empty.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates any missing parent folders, and binary mode writes the bytes unchanged.
inline void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// "a\nb" with CR LF line ends, as Windows tools write config.ini.
inline std::string CrLf(const std::string& s) {
    // A \r goes before every \n, even one already preceded by \r, so "a\r\n" becomes "a\r\r\n";
    // the configs used here contain bare \n only.
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Splits on \n and drops one trailing \r per line; text that ends in \n gives no empty last entry,
// "a\n\nb" gives a, an empty line and b, and an empty text gives no lines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t e = text.find('\n', i);
        std::string l = text.substr(i, e == std::string::npos ? std::string::npos : e - i);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
        if (e == std::string::npos) break;
        i = e + 1;
    }
    return out;
}

// Start turns each \n here into CR LF; the Main choices name the fixture's Lipowo_1-1.ms1 map and
// Solin 12 bus.
inline const char* kBaseConfig = "[Main]\n"
                                 "Language=English\n"
                                 "Map=Lipowo_1-1.ms1\n"
                                 "Model=Solin 12\n"
                                 "Texture=Podmiejski\n"
                                 "[Game]\n"
                                 "Navigation=1\n"
                                 "Traffic=1\n"
                                 "Season=3\n"
                                 "InertialForcePower=4\n"
                                 "SteeringWheelSens=35\n"
                                 "AccPedalSens=12\n"
                                 "[Graphics]\n"
                                 "Resolution=1024x768\n"
                                 "AntiAliasing=2\n"
                                 "Fog=1\n"
                                 "GrassQuality=-3\n"
                                 "DistanceOfView=15\n"
                                 "[Sound]\n"
                                 "MP3Path=/music/\n"
                                 "[Network]\n"
                                 "NickName=Zenek\n";

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TempAppDir>("zwlauncher");
        ASSERT_TRUE(app->Made());
        dir = app->Dir();
        // The fixture maps and buses come first, then the real Languages, so tests can rename or
        // damage either without touching the sources.
        fs::copy(fs::path(ZW_TEST_DIR) / "shell_launcher/fixtures/game", dir, fs::copy_options::recursive);
        fs::copy(fs::path(ZW_GAME_DIR) / "Languages", dir / "Languages", fs::copy_options::recursive);
    }
    void TearDown() override {
        launcher.reset();
        engine.reset();
        app.reset();
    }
    // The engine on config (CR LF line ends), and the launcher created.
    void Start(const std::string& config = kBaseConfig, bool create = true) {
        WriteAll(dir / "config.ini", CrLf(config));
        engine = std::make_unique<zw::TZwEngine>();
        launcher = std::make_unique<zw::TZwLauncherForm>(*engine);
        // With create false, FormCreate is left to the test, so it can act between construction
        // and creation.
        if (create) launcher->FormCreate();
    }
    // Everything the engine logged so far.
    std::vector<std::string> LogLines() {
        // Flushing first keeps buffered lines from being missed in the file.
        engine->Log().Flush();
        return Lines(ReadAll(dir / "zwlog.txt"));
    }
    bool LogHas(const std::string& part) {
        for (const auto& l : LogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Ini() { return ReadAll(dir / "config.ini"); }
    // The launcher's UI model, through which tests read and drive its controls.
    zw::ui::UiModel& M() { return launcher->Model; }

    std::unique_ptr<TempAppDir> app;
    fs::path dir;
    std::unique_ptr<zw::TZwEngine> engine;
    std::unique_ptr<zw::TZwLauncherForm> launcher;
};

} // namespace zwtest
