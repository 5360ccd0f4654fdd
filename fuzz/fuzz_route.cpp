// Route files from arbitrary bytes on a map of three stops: the records, then
// the route read; the accessor answers for every position.
#include "city/CityRecords.h"
#include "fuzz/CityFuzz.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        zw::LineReader in(bytes, "f.rs1");
        zw::ReadRouteRecords(in);
    } catch (const zw::ZwError&) {
    }
    cityfuzz::Put("Maps/stops.ms1", "1\n1,1\nST 1,0,0,0,0,\"a\"\nST 3,1,1,0,9,\"b\"\nST 0,2,2,0,5,\"c\"\n");
    cityfuzz::Put("Maps/f.rs1", bytes);
    cityfuzz::City c;
    try {
        c.city.WczytajMape("stops.ms1");
        c.city.WczytajTrase("f.rs1");
    } catch (const zw::ZwError&) {
    }
    for (int pos = -1; pos <= c.city.RouteCount + 1; ++pos) {
        c.city.RoutePos = pos;
        const zw::TRoutePointRec* p = c.city.CurrentRoutePoint();
        const zw::TStopRec* s = c.city.CurrentStop();
        if (s && !p) std::abort();
    }
    return 0;
}
