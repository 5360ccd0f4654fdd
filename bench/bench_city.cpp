// Loading the demo city: the map with its models, planes, scripts and signals
// and then its route, the object log written line by line as the game does;
// and one tick of the signal heads.
#include "city/tmiasto.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/tzdlogger.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

const char* kMap = "Tralnik_101-1_DP_4.33-13.27.ms1";

struct DemoCity {
    zw::SceneNode root{"srsw"}, lamps{"swiatelka"}, glows{"swiatelka2"}, glass{"szybki"};
    zw::tzdlogger log{(std::filesystem::temp_directory_path() / "zw-bench-maplog.txt").string()};
    zw::tmiasto city;
    DemoCity() {
        zw::SetAppDir(ZW_GAME_DIR);
        if (::chdir(ZW_GAME_DIR) != 0) std::abort();
        log.Clear();
        city.SceneRoot = &root;
        city.NightLights = &lamps;
        city.Glows = &glows;
        city.GlassGroup = &glass;
        city.Log = &log;
        city.TimeOfDayNow = [] { return 0.3; };
    }
    void Load() {
        city.PrzygotujMaterialy();
        zw::RandomSeed(1);
        city.WczytajMape(kMap);
        city.WczytajTrase(kMap);
    }
};

void BM_LoadDemoCityAndRoute(benchmark::State& state) {
    for (auto _ : state) {
        auto demo = std::make_unique<DemoCity>();
        demo->Load();
        benchmark::DoNotOptimize(demo->city.RouteCount);
    }
}
BENCHMARK(BM_LoadDemoCityAndRoute)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SignalTick(benchmark::State& state) {
    DemoCity demo;
    demo.Load();
    for (auto _ : state)
        demo.city.ZmienSwiatla();
}
BENCHMARK(BM_SignalTick);

} // namespace
