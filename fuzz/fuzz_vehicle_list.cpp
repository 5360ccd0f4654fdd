// Vehicle lists (and the model key of a car's description) from arbitrary
// bytes over a fixed lane network; no car files are read (no parent node).
#include "platform/format/LineReader.h"
#include "traffic/VehicleList.h"
#include "traffic/tpoje.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const char* kLanes = "3\n1 2 40\n2 3 40\n3 1 40\n3\n0 0 5 0\n20 0 5 0\n10 10 -5 0\n0\n";
    zw::tpoje traffic;
    traffic.Lanes = std::make_unique<zw::ttory>();
    zw::LineReader lanes(kLanes, "fuzz.vt1");
    traffic.Lanes->Read(lanes);
    zw::LineReader list(bytes, "fuzz.tr1");
    traffic.WczytajPojazdy(list);
    if (traffic.VehicleCount != 0) __builtin_trap(); // without a parent node no car can load
    for (zw::LineReader each(bytes, "fuzz.tr1"); !each.Eof();) {
        each.Next();
        try {
            zw::VehicleLineRec r = zw::ParseVehicleLine(each, *traffic.Lanes);
            if (!traffic.Lanes->ValidSegment(r.Segment)) __builtin_trap();
        } catch (const zw::ZwError&) {
        }
    }
    try {
        zw::LineReader desc(bytes, "desc.bs1");
        zw::ModelFileName(desc);
    } catch (const zw::ZwError&) {
    }
    return 0;
}
