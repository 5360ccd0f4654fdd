// One frame of the player's articulated bus: Policz (drive train, wheels,
// lamps, lean, single-track step, trailer) and Rusz (every moving node).
#include "bus/tbusz.h"
#include "platform/scene/SceneNode.h"
#include "shell/LogSysInfo.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

namespace {
// Picks which half of the frame the timed loop runs. All three start from the same loaded, moving
// bus.
enum Part { Both, PoliczOnly, RuszOnly };

void Run(benchmark::State& state, Part part) {
    zw::SetAppDir(ZW_GAME_DIR);
    if (::chdir(ZW_GAME_DIR) != 0) std::abort();
    zw::SceneNode scene("srsw"), glass("szybki");
    zw::tzdlogger log("/tmp/zw_bench_busmotion.txt");
    log.Clear();
    zw::tbusz bus;
    bus.SceneParent = &scene;
    bus.GlassRoot = &glass;
    bus.Log = &log;
    bus.Init();
    bus.Heading = 180;
    bus.Dashboard3D = true;
    bus.WczytajOpis("Orvena Duo", "Plofmar");
    bus.WczytajTeksture("Orvena Duo", "Plofmar");
    bus.BodyRollFactor = 0.5;
    bus.Naped.EngineOn = true;
    bus.Naped.AutoShift = true;
    bus.Naped.Throttle = 0.6f;
    bus.Steer = 4;
    for (int i = 0; i < 60; ++i)
        bus.Policz(0.016), bus.Rusz(0.016);
    // Allocations are counted over the timed loop only, so the load and warm-up are left out. The
    // counter is a total across all iterations, not a per-iteration figure.
    const uint64_t before = zw::HeapAllocationTotal();
    for (auto _ : state) {
        if (part != RuszOnly) bus.Policz(0.016);
        if (part != PoliczOnly) bus.Rusz(0.016);
        // With throttle held the speed would keep rising. Dropping it back to 2 whenever it passes
        // 12 keeps every iteration in the same speed band.
        if (bus.Naped.Speed > 12) bus.Naped.Speed = 2;
        benchmark::DoNotOptimize(bus.TrailerAxlePt.x);
    }
    state.counters["allocations"] = double(zw::HeapAllocationTotal() - before);
}
} // namespace

static void BM_PoliczRusz(benchmark::State& state) {
    Run(state, Both);
}
static void BM_Policz(benchmark::State& state) {
    Run(state, PoliczOnly);
}
static void BM_Rusz(benchmark::State& state) {
    Run(state, RuszOnly);
}
BENCHMARK(BM_PoliczRusz);
BENCHMARK(BM_Policz);
BENCHMARK(BM_Rusz);
