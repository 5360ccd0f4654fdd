// Decoding a texture (what every model and plane load costs per picture):
// a 512 x 512 JPEG and PNG, and the config.ini save with its checked,
// synced replacement.
#include "platform/format/Image.h"
#include "util/FileReplace.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

zw::Image Texture() {
    zw::Image img(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            img.Set(x, y, zw::Rgba{uint8_t(x ^ y), uint8_t(x * 3 + y), uint8_t((x * y) >> 5), 255});
    return img;
}

void BM_ReadJpeg512(benchmark::State& state) {
    auto bytes = zw::EncodeJpeg(Texture(), 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(zw::ReadJpeg(bytes.data(), bytes.size(), "t.jpg"));
}
BENCHMARK(BM_ReadJpeg512)->Unit(benchmark::kMillisecond);

void BM_ReadPng512(benchmark::State& state) {
    auto bytes = zw::EncodePng(Texture());
    for (auto _ : state)
        benchmark::DoNotOptimize(zw::ReadPng(bytes.data(), bytes.size(), "t.png"));
}
BENCHMARK(BM_ReadPng512)->Unit(benchmark::kMillisecond);

void BM_SaveConfig(benchmark::State& state) {
    char dir[] = "/tmp/zwbench-XXXXXX";
    if (!::mkdtemp(dir)) return state.SkipWithError("no temporary folder");
    std::string path = std::string(dir) + "/config.ini";
    std::string text(2500, 'k'); // about the size of a full config.ini
    for (auto _ : state)
        zw::ReplaceFileContents(path, text.data(), text.size(), true);
    ::unlink(path.c_str());
    ::rmdir(dir);
}
BENCHMARK(BM_SaveConfig)->Unit(benchmark::kMillisecond);

} // namespace
