// Bus drive scripts (zwtool bus --drive) from arbitrary bytes: a bad line is a
// conversion error; a script that reads holds only times and values the bus
// can take, in time order, each naming a line of the input.
#include "bus/BusDriveScript.h"
#include "bus/tbusz.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto script = zw::ReadDriveScript(bytes, "fuzz.drive");
        // Lines end in LF, CR LF or a lone CR, as the reader counts them.
        size_t lines = 1;
        for (size_t i = 0; i < bytes.size(); ++i)
            lines += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
        double last = 0;
        for (const zw::DriveCommand& c : script) {
            Require(c.Time >= last && c.Time <= 86400);
            last = c.Time;
            Require(c.Line >= 1 && size_t(c.Line) <= lines);
            if (c.Kind == zw::DriveCommand::DoorOpen || c.Kind == zw::DriveCommand::DoorClose)
                Require(c.Value >= 0 && c.Value < zw::tbusz::MaxDoors);
            else
                Require(c.Value >= -100 && c.Value <= 100);
        }
    } catch (const zw::ZwError&) {
    }
    return 0;
}
