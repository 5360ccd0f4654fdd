// What runs per frame and per timer tick of the timers, the board console and
// the music player: Timer1 (HUD texts and navigation), Timer2 (time of day),
// Timer6 (fuel), the console's power step and the music keys.
#include "bus/tnaped.h"
#include "game/BoardConsole.h"
#include "game/GameTimers.h"
#include "game/MusicPlayer.h"
#include "platform/scene/Hud.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/SkyNodes.h"
#include "platform/sound/NullSoundSystem.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/null/NullWindowSystem.h"

#include <benchmark/benchmark.h>

namespace {

// Every query returns a constant, so each tick sees the same position, heading, odometer, steer
// and fuel figures. Only naped and arrow are real objects the timers can change or draw on.
struct Bus : zw::TimersBus {
    zw::tnaped& Naped() override { return naped; }
    double PosX() const override { return 3; }
    double PosY() const override { return 4; }
    double Heading() const override { return 30; }
    double Odometer() const override { return 1.5; }
    double Steer() const override { return 0.5; }
    int32_t FuelTank() const override { return 250; }
    double FuelRate() const override { return 2.2666e-6; }
    void SetStarterKey(bool) override {}
    zw::ArrowLineNode* NavArrow() override { return &arrow; }
    zw::SceneNode* InteriorPart() override { return nullptr; }
    float InteriorSteps() const override { return 0; }
    zw::tnaped naped;
    zw::ArrowLineNode arrow;
};

struct City : zw::TimersCity {
    void ZmienSwiatla() override {}
    // Always fills s with the same stop and returns true, so navigation has a stop on every Timer1
    // tick.
    bool CurrentStop(zw::NavStop& s) const override { return s = zw::NavStop{-20, 10, 8}, true; }
};

// Declaration order matters here: the window system comes before the loop, and the loop before the
// five LoopTimers built on it. t6, t7 and t8 drive GameTimers and t3 and t4 drive the console.
// Destruction runs in reverse, so the timers and console go before the loop.
struct Parts {
    zw::NullWindowSystem system{1.0 / 60};
    zw::MessageLoop loop{system};
    zw::LoopTimer t3{loop}, t4{loop}, t6{loop, 100}, t7{loop, 500}, t8{loop, 100};
    zw::NullSoundSystem sound;
    zw::ChannelHandle engine;
    zw::GameTimers timers{t6, t7, t8, sound};
    zw::BoardConsole console{t3, t4};
    zw::MusicPlayer music{sound};
    zw::HudTextNode servermsg, bieg, zegar, dist;
    std::array<zw::HudTextNode, 7> texts;
    zw::HudSpriteNode sk3, pozpal2, sterownik, wlacz;
    zw::MaterialLibrary lib;
    zw::SkyDomeNode dome;
    zw::SceneNode lamps;
    Bus bus;
    City city;

    Parts() {
        // The material library holds just these two names for the HUD and the console to look up.
        lib.Add("sk3_y");
        lib.Add("sk3_g");
        // Two empty bands are added before Attach, so the sky dome has bands to work on.
        dome.AddBand({});
        dome.AddBand({});
        // hud is a local, but every pointer in it is to a member of Parts, which outlives timers.
        zw::TimersHud hud{&servermsg, &bieg, &zegar, &dist, &sk3, &pozpal2, &lib, &dome, &lamps};
        timers.Attach(hud);
        timers.Bus = &bus;
        timers.City = &city;
        timers.Debug = true;
        timers.EngineChannel = &engine;
        timers.FuelLeft = 200;
        // Times are fractions of a day, as the benchmarks' 1/86400 steps show. Timer2 starts at
        // 0.5, between DayStart and DuskStart, and reaches 0.8 after 0.3 × 86400 = 25920
        // iterations.
        timers.DayStart = 0.25;
        timers.DuskStart = 0.8;
        timers.NightStart = 0.9;
        zw::ConsolePanel panel;
        panel.sterownik = &sterownik;
        panel.wlacz = &wlacz;
        for (size_t i = 1; i <= 6; ++i)
            panel.text[i] = &texts[i];
        panel.zegar = &zegar;
        console.Attach(panel, &lib);
        music.SetTexts(&texts[5], &texts[6]);
        // Gives the drive train a nonzero RPM for the timers to read.
        bus.naped.RPM = 1200;
    }
};

void BM_Timer1Tick(benchmark::State& state) {
    Parts p;
    zw::Timer1Input in;
    in.gameTime = 0.5;
    for (auto _ : state) {
        // Advances game time by 0.1 s per tick, 0.1 / 86400 of a day, so the clock text changes
        // from tick to tick.
        in.gameTime += 0.1 / 86400;
        p.timers.Timer1(in);
        benchmark::DoNotOptimize(p.servermsg.Text().data());
    }
}
BENCHMARK(BM_Timer1Tick);

void BM_Timer2AndFuelTicks(benchmark::State& state) {
    Parts p;
    double g = 0.5;
    for (auto _ : state) {
        g += 1.0 / 86400;
        // One game second per iteration, with Timer2 and the fuel tick taken together. FuelLeft is
        // read after the fuel tick.
        p.timers.Timer2(g);
        p.timers.Timer6();
        benchmark::DoNotOptimize(p.timers.FuelLeft);
    }
}
BENCHMARK(BM_Timer2AndFuelTicks);

// One frame of the console's power sequence and the music and console keys,
// all keys up (the common frame).
void BM_ConsoleAndMusicFrame(benchmark::State& state) {
    Parts p;
    // All eight console keys stay up, so Keys sees no press in any iteration.
    std::array<bool, 8> keys{};
    for (auto _ : state) {
        // All four music keys are passed as released, the common frame with no key held.
        p.music.StopKey(false);
        p.music.PlayKey(false);
        p.music.PreviousKey(false);
        p.music.NextKey(false);
        p.console.Keys(keys);
        p.console.PowerStep();
        benchmark::DoNotOptimize(p.console.ConsoleState);
    }
}
BENCHMARK(BM_ConsoleAndMusicFrame);

} // namespace
