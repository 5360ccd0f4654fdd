// The traffic's frame: every vehicle's two searches and its nodes, and the
// random node step, on the demo city's lanes.
#include "platform/format/LineReader.h"
#include "platform/scene/Scene.h"
#include "traffic/TrafficFrame.h"
#include "traffic/tpoje.h"
#include "util/Paths.h"
#include "util/Random.h"

#include <benchmark/benchmark.h>

namespace {
const char* kMap = "Tralnik_101-1_DP_4.33-13.27";

// The demo's vehicle list, its lines repeated up to count vehicles.
void Rusz(benchmark::State& state, int count) {
    zw::SetAppDir(ZW_GAME_DIR);
    zw::Scene scene;
    zw::SceneNode* trbaza = scene.Root().Add<zw::SceneNode>("trbaza");
    zw::SetTrafficFrame(*trbaza);
    zw::tpoje traffic;
    traffic.Parent = trbaza;
    traffic.WczytajRuch(kMap);
    std::vector<std::string> lines =
        zw::LineReader::FromFile(zw::AppPath(std::string("Maps\\") + kMap + ".tr1")).Lines();
    std::string list;
    for (int i = 0; i < count; ++i)
        list += lines[size_t(i) % lines.size()] + "\n";
    zw::LineReader in(list, "bench.tr1");
    traffic.WczytajPojazdy(in);
    if (traffic.VehicleCount != count) state.SkipWithError("the vehicles did not load");
    zw::RandomSeed(7);
    for (auto _ : state) {
        traffic.Rusz(0.016);
        benchmark::DoNotOptimize(traffic.Vehicles[1]->Position);
    }
    state.counters["vehicles"] = count;
}
} // namespace

static void BM_TrafficRusz14(benchmark::State& state) {
    Rusz(state, 14);
}
static void BM_TrafficRusz32(benchmark::State& state) {
    Rusz(state, 32);
}
BENCHMARK(BM_TrafficRusz14)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrafficRusz32)->Unit(benchmark::kMicrosecond);

// Reading the demo's lane file (121 lines, 68 segments, their lengths).
static void BM_WczytajTory(benchmark::State& state) {
    zw::SetAppDir(ZW_GAME_DIR);
    std::string path = zw::AppPath(std::string("Maps\\") + kMap + ".vt1");
    for (auto _ : state) {
        zw::ttory t;
        t.WczytajTory(path);
        benchmark::DoNotOptimize(t.Segments[1].Length);
    }
}
BENCHMARK(BM_WczytajTory)->Unit(benchmark::kMicrosecond);
