// The one line reader at a load: the demo map's lines split, read with their
// comma fields and traced into an object log, as a map loader reads them.
#include "platform/format/LineReader.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

const std::string& DemoMap() {
    static const std::string text =
        zw::ReadFileText(std::string(ZW_GAME_DIR) + "/Maps/Tralnik_101-1_DP_4.33-13.27.ms1");
    return text;
}

void BM_LineReaderMap(benchmark::State& state) {
    const std::string& map = DemoMap();
    size_t fields = 0;
    for (auto _ : state) {
        zw::LineReader in(map, "Maps\\Tralnik_101-1_DP_4.33-13.27.ms1");
        while (!in.Eof()) {
            in.Next();
            fields += in.Field(1).size();
        }
    }
    benchmark::DoNotOptimize(fields);
    state.counters["lines"] = double(zw::LineReader(map, "m").LineCount());
}
BENCHMARK(BM_LineReaderMap)->Unit(benchmark::kMicrosecond);

void BM_LineReaderMapTraced(benchmark::State& state) {
    const std::string& map = DemoMap();
    std::string path = "/tmp/zw-bench-maplog-" + std::to_string(::getpid()) + ".txt";
    {
        zw::tzdlogger log(path);
        for (auto _ : state) {
            log.Clear();
            zw::LineReader in(map, "Maps\\Tralnik_101-1_DP_4.33-13.27.ms1", &log);
            while (!in.Eof()) {
                in.Next();
                in.Ok();
            }
        }
    }
    ::unlink(path.c_str());
}
BENCHMARK(BM_LineReaderMapTraced)->Unit(benchmark::kMicrosecond);

} // namespace
