// Traffic signal heads: small planes stepping through a ten-part cycle of
// four pictures, one step per tick of the game's light timer.
#include "city/tmiasto.h"
#include "util/tzdlogger.h"

#include <cstdint>

namespace zw {

namespace {
const char* const kAspectNames[] = {"", "sem1", "sem2", "sem3", "sem4"};
} // namespace

int SignalAspect(int64_t c, int64_t p) {
    // An if-chain in place of a table: a negative counter is before the
    // first phase and shows "sem2" like the start of the cycle.
    if (c < p) return 2;
    if (c < 5 * p) return 3;
    if (c < 6 * p) return 4;
    return 1;
}

void tmiasto::DodajSygnalizator(int32_t counter, int32_t period, float x, float z, float y, float turn) {
    if (liczba_syg >= kMaxSignals) {
        if (Log) Log->Write(" more than 200 signal heads: this one is left out");
        return;
    }
    ++liczba_syg;
    if (Log) Log->Write("liczba_syg " + std::to_string(liczba_syg));
    TSignalRec& s = Signals[size_t(liczba_syg)];
    s = TSignalRec{};
    if (Objects) {
        s.Plane = Objects->Add<PlaneNode>();
        s.Plane->SetPosition(x, y, z);
        s.Plane->SetTurnAngle(turn);
        s.Plane->SetScale(0.2f, 0.6f, 1);
        s.Plane->UseLibMaterial(&SignalMaterials, "sem1");
    }
    s.Period = period;
    s.Counter = counter;
    s.Aspect = 1;
}

void tmiasto::ZmienSwiatla() {
    for (int32_t i = 1; i <= liczba_syg; ++i) {
        TSignalRec& s = Signals[size_t(i)];
        const int64_t p = s.Period;
        // Ten periods in 64 bits: a period near the 32-bit limit must not wrap,
        // nor may the counter itself.
        const int64_t next = int64_t(s.Counter) + 1;
        s.Counter = next >= 10 * p || next > INT32_MAX ? 0 : int32_t(next);
        int aspect = SignalAspect(s.Counter, p);
        if (aspect != s.Aspect) {
            s.Aspect = aspect;
            if (s.Plane) s.Plane->UseLibMaterial(&SignalMaterials, kAspectNames[aspect]);
        }
    }
}

const char* SignalAspectName(int aspect) {
    return aspect >= 1 && aspect <= 4 ? kAspectNames[aspect] : "";
}

} // namespace zw
