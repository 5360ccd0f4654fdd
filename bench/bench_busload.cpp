// Loading each demo bus as the vehicle phase does (Init, WczytajOpis,
// WczytajTeksture), and the frame's door and dashboard work for one bus.
#include "bus/tbusz.h"
#include "platform/scene/SceneNode.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Each construction repeats the whole load into fresh scene nodes and a fresh log. The members are
// destroyed in reverse order, so bus goes before the nodes and the log it points to, and each
// timed iteration pays for that teardown as well.
struct DemoBus {
    zw::SceneNode scene{"srsw"}, glass{"szybki"};
    zw::tzdlogger log{"/tmp/zw_bench_busload.txt"};
    zw::tbusz bus;
    explicit DemoBus(const char* folder, const char* set) {
        zw::SetAppDir(ZW_GAME_DIR);
        // The load runs with the game folder as the working directory. Aborting stops the
        // benchmark rather than timing a load made from elsewhere.
        if (::chdir(ZW_GAME_DIR) != 0) std::abort();
        log.Clear();
        bus.SceneParent = &scene;
        bus.GlassRoot = &glass;
        bus.Log = &log;
        bus.Init();
        bus.Dashboard3D = true;
        bus.WczytajOpis(folder, set);
        bus.WczytajTeksture(folder, set);
    }
};

// A DemoBus is built and dropped inside the loop, so SetAppDir, chdir, Init and both reads are all
// timed.
void BM_LoadBus(benchmark::State& state, const char* folder, const char* set) {
    for (auto _ : state) {
        DemoBus b(folder, set);
        benchmark::DoNotOptimize(b.bus.DoorCount);
    }
}
BENCHMARK_CAPTURE(BM_LoadBus, OrvenaCity, "Orvena City", "Miejski")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBus, OrvenaDuo, "Orvena Duo", "Plofmar")->Unit(benchmark::kMillisecond);

// Every door opening and closing, every dashboard input changing.
void BM_DoorsAndDashboard(benchmark::State& state) {
    DemoBus b("Orvena Duo", "Plofmar");
    zw::tbusz& bus = b.bus;
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 opens every door, frame 120 closes them and frame 240 opens them again. Each
        // door therefore cycles once in 240 frames.
        if (frame % 120 == 0)
            for (auto& d : bus.Doors)
                (frame / 120) % 2 ? d.Zasun() : d.Otworz();
        // Indicator steps through 0, 1, 2 and 3, holding each for 30 frames: frames 0–29 give 0
        // and frame 120 is back to 0.
        bus.Indicator = (frame / 30) % 4;
        // Toggles DoorKey[1] to DoorKey[4] in turn, one per frame, so each key flips every fourth
        // frame.
        bus.Pulpit.DoorKey[size_t(1 + frame % 4)] ^= 1;
        // Speed climbs from 0 to 19.9 in steps of 0.1 and wraps every 200 frames.
        bus.Naped.Speed = float(frame % 200) * 0.1f;
        bus.AnimujDrzwi(0.016);
        bus.AktualizujPulpit();
        ++frame;
        benchmark::DoNotOptimize(bus.Doors[1].LeftAngle);
    }
}
BENCHMARK(BM_DoorsAndDashboard);

} // namespace
