// The bus description reader on arbitrary bytes: an error is fine; a record
// that passes must hold only numbers its builder can index with.
#include "bus/BusDescription.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
// Check aborts the process when a record the parser accepted (its refused text is empty) holds a
// number outside the range its key allows, so the driver treats it as a fault and saves the input;
// refused records are skipped. Bounds are inclusive: a DoorType record with n 8, or with m 0,
// aborts.
void Check(const zw::Bs1Line& l) {
    if (!l.refused.empty()) return;
    auto within = [](int v, int lo, int hi) {
        if (v < lo || v > hi) std::abort();
    };
    switch (l.key) {
    case zw::Bs1Key::DoorType:
        within(l.n, 0, 7), within(l.m, 1, 2);
        break;
    case zw::Bs1Key::DoorSensor:
    case zw::Bs1Key::DoorSpeedLeft:
    case zw::Bs1Key::DoorSpeedRight:
        within(l.n, 0, 7);
        break;
    case zw::Bs1Key::OnDemand:
        within(l.n, 1, 4), within(l.m, 0, 2);
        break;
    case zw::Bs1Key::Indicator:
        within(l.n, 1, 5);
        break;
    case zw::Bs1Key::WheelMesh:
    case zw::Bs1Key::BrakeLamp:
        within(l.n, 1, 3);
        break;
    case zw::Bs1Key::MarkerA:
    case zw::Bs1Key::MarkerB:
        within(l.n, 1, 8);
        break;
    case zw::Bs1Key::Capacity:
        within(l.m, 0, zw::kMaxBusCapacity);
        break;
    case zw::Bs1Key::Seat:
        within(l.m, 0, 7);
        break;
    // The remaining keys have no number checked here.
    default:
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view spans the fuzz bytes without copying them, so the reader works on exactly the input
    // under test.
    zw::LineReader r(std::string_view(reinterpret_cast<const char*>(data), size), "desc.bs1");
    while (!r.Eof()) {
        // Each line is fetched with Next and parsed on its own; a ZwError from one line is
        // swallowed, so the loop still tries every later line.
        r.Next();
        try {
            Check(zw::ParseBs1Line(r));
        } catch (const zw::ZwError&) {
        }
    }
    return 0;
}
