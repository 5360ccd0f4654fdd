// Gearbox and engine files from arbitrary bytes; a file that reads leaves a
// drive train that still steps without a fault.
#include "bus/tnaped.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // One drive train for every input: its object log is opened once.
    static zw::tnaped* naped = new zw::tnaped();
    zw::tnaped& n = *naped;
    for (bool gearbox : {true, false}) {
        try {
            if (gearbox) n.ReadGearbox(bytes, "BusEngine\\fuzz.gbx");
            else n.ReadEngine(bytes, "BusEngine\\fuzz.eng");
        } catch (const zw::ZwError&) {
        }
    }
    n.EngineOn = true;
    n.Throttle = 1;
    n.Gear = 1;
    for (int i = 0; i < 5; ++i) n.Krok(0.02f);
    n.ShiftUp();
    n.Krok(0.02f);
    n.Speed = 0;
    n.RPM = 0;
    n.Gear = 0;
    return 0;
}
