#pragma once
// A game window on the null window system and the null sound system, in a
// temporary application folder with the demo world's HUD pictures.
#include "game/PlatformServices.h"
#include "game/TZwGameForm.h"
#include "platform/sound/NullSoundSystem.h"
#include "platform/window/null/NullWindowSystem.h"
#include "shell/TZwEngine.h"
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

inline void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TempAppDir>("zwgame");
        ASSERT_TRUE(app->Made());
        dir = app->Dir();
        fs::path demo = ZW_GAME_DIR;
        fs::copy(demo / "Textures", dir / "Textures", fs::copy_options::recursive);
        fs::create_directories(dir / "tab");
        for (const char* f : {"blank_przod_myl.bmp", "blank_bok_myl.bmp", "blank_tyl_myl.bmp"})
            fs::copy_file(demo / "Textures" / "d_cl.bmp", dir / "tab" / f);
        fs::copy_file(std::string(ZW_TEST_DIR) + "/game/fixtures/joyst.bu", dir / "joyst.bu");
        // A map of one stop with a route of two points.
        WriteText(dir / "Maps" / "Test.ms1", "1\r\n600,600\r\nST 1,10,20,0,8,\"Rynek\"\r\nPP 120\r\n"
                                             "SE 1,2,3,90,0,2\r\nRB 7:00\r\nRS 1,7:02,3,4\r\nRS 1,7:05,-1,0\r\nRE\r\n");
        zw::Engine = new zw::TZwEngine();
        Settings().Game.HUD = true;
        Settings().Game.EscKeyExit = true;
        loop = std::make_unique<zw::MessageLoop>(*system);
        // The test moves the computer's clock itself (Frame).
        clock = zw::MakeSteppedClock(7.0 / 24, [this] { return clockSeconds; });
    }
    void TearDown() override {
        game.reset();
        loop.reset();
        app.reset(); // the engine, directories, log and random generator as they were
    }
    zw::TSettingsRec& Settings() { return zw::Engine->Config->Settings; }
    // The game window; Startuj when start is set.
    zw::TZwGameForm& MakeGame(bool start = true) {
        game = std::make_unique<zw::TZwGameForm>(*loop, zw::RendererFactory{}, sound, *clock);
        game->Launcher.BusFolder = "Test Bus";
        game->Launcher.MapFile = game->Launcher.RouteFile = "Test.ms1";
        game->Launcher.MojNumer = 1;
        game->EngineStart = [](zw::FullScreenViewer& v, zw::Scene&) {
            v.SetWidth(1024);
            v.SetHeight(768);
            v.SetActive(true);
        };
        game->Statistics = &statistics;
        game->NewBus = [this] {
            auto bus = std::make_unique<FakeBus>();
            fakeBus = bus.get();
            return std::unique_ptr<zw::tbusz>(std::move(bus));
        };
        if (start) game->Startuj();
        return *game;
    }
    // A frame of dt seconds; the computer's clock moves on by as much.
    void Frame(double dt) {
        clockSeconds += dt;
        frameTime += dt;
        game->GLCadencer1Progress(dt, frameTime);
    }
    void Key(int vk, bool down) {
        zw::InputEvent e;
        e.kind = down ? zw::InputEvent::Kind::KeyDown : zw::InputEvent::Kind::KeyUp;
        e.key = vk;
        loop->Input().Apply(e);
    }
    std::vector<std::string> LogLines() {
        zw::Engine->Log().Flush();
        std::ifstream in(dir / "zwlog.txt", std::ios::binary);
        std::string t((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::string> out;
        size_t i = 0;
        while (i < t.size()) {
            size_t e = t.find("\r\n", i);
            if (e == std::string::npos) e = t.size();
            out.push_back(t.substr(i, e - i));
            i = e + 2;
        }
        return out;
    }
    // The line after the phase's words ("> Loading HUD"), skipping the lines
    // the phase itself writes.
    std::string PhaseResult(const std::string& words) {
        auto lines = LogLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != "    > " + words) continue;
            for (size_t j = i + 1; j < lines.size(); ++j)
                if (lines[j].find("[  OK  ]") != std::string::npos || lines[j].find("[ FAIL ]") != std::string::npos)
                    return lines[j];
        }
        return "<no phase " + words + ">";
    }
    bool Logged(const std::string& line) {
        for (const std::string& l : LogLines())
            if (l == line) return true;
        return false;
    }

    // The game's bus with the frame loop's three steps counted instead of run
    // (the vehicle phase makes it and loads it as any bus).
    struct FakeBus : zw::tbusz {
        void Policz(double dt) override {
            if (failPolicz) throw zw::ERangeError("bus out of the map");
            policzDt.push_back(dt);
        }
        void Rusz(double dt) override { ruszDt.push_back(dt); }
        void Migaj() override { ++migaj, BlinkPhase = !BlinkPhase; }
        bool failPolicz = false;
        int migaj = 0;
        std::vector<double> policzDt, ruszDt;
    };
    FakeBus& AddBus() {
        EXPECT_NE(fakeBus, nullptr) << "the game was not started";
        return *fakeBus;
    }
    FakeBus* fakeBus = nullptr;

    struct Statistics : zw::GameStatistics {
        void Append(const std::string& line) override { lines.push_back(line); }
        void Show() override { ++shown; }
        std::vector<std::string> lines;
        int shown = 0;
    } statistics;

    std::unique_ptr<TempAppDir> app;
    fs::path dir;
    static zw::WindowOptions FiftyFrames() {
        zw::WindowOptions o;
        o.frameStep = 1.0 / 50;
        return o;
    }
    // The null services (a 1280x1024 virtual screen, 50 frames a second).
    zw::PlatformServices services = zw::NullPlatformServices(FiftyFrames());
    zw::NullWindowSystem* system = static_cast<zw::NullWindowSystem*>(services.windows.get());
    std::unique_ptr<zw::MessageLoop> loop;
    zw::NullSoundSystem& sound = static_cast<zw::NullSoundSystem&>(*services.sound);
    double clockSeconds = 0, frameTime = 0;
    std::unique_ptr<zw::GameClockService> clock;
    std::unique_ptr<zw::TZwGameForm> game;
};

} // namespace zwtest
