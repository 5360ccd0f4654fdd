// Lane files from arbitrary bytes; a network that reads is driven by a few
// vehicles with ordinary, zero and huge frames, and searched both ways.
#include "platform/format/LineReader.h"
#include "traffic/tpoje.h"
#include "util/Errors.h"
#include "util/Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zw::tpoje traffic;
    traffic.Lanes = std::make_unique<zw::ttory>();
    try {
        zw::LineReader in(bytes, "fuzz.vt1");
        traffic.Lanes->Read(in);
    } catch (const zw::ZwError&) {
        return 0;
    }
    zw::ttory& t = *traffic.Lanes;
    zw::RandomSeed(size);
    int n = std::min(4, int(t.SegmentCount));
    for (int i = 1; i <= n; ++i) {
        traffic.Vehicles[size_t(i)] = std::make_unique<zw::ttr>(nullptr, &t);
        traffic.Vehicles[size_t(i)]->Position = {int32_t(i * 7 % t.SegmentCount + 1), 0.5};
    }
    traffic.VehicleCount = n;
    for (double dt : {0.02, 0.02, 0.0, 0.5, 30.0, 0.02})
        traffic.Rusz(dt);
    for (int s = 1; s <= std::min(8, int(t.SegmentCount)); ++s) {
        t.SzukajTyl({s, 0.25}, 10);
        t.SzukajPrzod({s, 1.0}, 3);
        t.Przesun({s, 0.9}, 0.4);
    }
    return 0;
}
