// The autopilot on the demo city's lanes: one frame's decision while driving
// (nearest path point, pursuit, the speed limits ahead) and one plan to a
// stop across the city (every lane sample searched, the shortest chain).
#include "game/Autopilot.h"
#include "traffic/ttory.h"
#include "util/Paths.h"

#include <benchmark/benchmark.h>

namespace {

zw::Autopilot DemoPilot() {
    zw::SetAppDir(ZW_GAME_DIR);
    zw::ttory lanes;
    lanes.WczytajTory(zw::AppPath("Maps\\Tralnik_101-1_DP_4.33-13.27.vt1"));
    zw::Autopilot pilot;
    pilot.SetRoad(lanes);
    // Stop 7 ("Osiedle Zachód"), far across the city from the start.
    zw::AutopilotPoint p;
    p.x = 115, p.y = -210.5, p.radius = 9, p.hasStop = true;
    pilot.SetRoute({p});
    return pilot;
}

zw::AutopilotView StartView() {
    zw::AutopilotView v;
    v.posX = 15, v.posY = -18, v.heading = 0, v.engineOn = true, v.gear = 1, v.speed = 5;
    v.routePos = 1, v.routeCount = 1;
    return v;
}

void BM_AutopilotFrame(benchmark::State& state) {
    zw::Autopilot planned = DemoPilot();
    zw::AutopilotView v = StartView();
    planned.Step(v, 0.016);
    planned.Step(v, 0.016); // plans once
    zw::Autopilot pilot = planned;
    int frames = 0;
    for (auto _ : state) {
        // A standing view makes no progress: start again before the stuck detector's 30 s.
        if (++frames == 1000) {
            state.PauseTiming();
            pilot = planned, frames = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(pilot.Step(v, 0.016));
    }
    if (pilot.PathSize() < 2 || pilot.CurrentPhase() != zw::Autopilot::Phase::Drive)
        state.SkipWithError(zw::AutopilotPhaseName(pilot.CurrentPhase()));
}
BENCHMARK(BM_AutopilotFrame);

void BM_AutopilotPlan(benchmark::State& state) {
    zw::AutopilotView v = StartView();
    for (auto _ : state) {
        state.PauseTiming();
        zw::Autopilot pilot = DemoPilot();
        pilot.Step(v, 0.016); // engine and gear are in: the next step plans
        state.ResumeTiming();
        benchmark::DoNotOptimize(pilot.Step(v, 0.016));
    }
}
BENCHMARK(BM_AutopilotPlan);

} // namespace
