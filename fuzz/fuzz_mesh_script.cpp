// Mesh scripts from arbitrary bytes: the commands, then the object built.
#include "city/CityRecords.h"
#include "fuzz/CityFuzz.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The commands are read first on their own and the result discarded; an error there does not
    // stop the object being built from the same bytes below.
    try {
        zw::LineReader in(bytes, "s.txt");
        zw::ReadScriptCommands(in);
    } catch (const zw::ZwError&) {
    }
    // The bytes are put under scene/s.txt, and the same name joined to cityfuzz::Folder() is the
    // path handed to WczytajSkrypt.
    cityfuzz::Put("scene/s.txt", bytes);
    cityfuzz::City c;
    try {
        c.city.WczytajSkrypt((cityfuzz::Folder() / "scene/s.txt").string(), 0, 0, 0, 0, 1, 1, 1);
    } catch (const zw::ZwError&) {
    }
    return 0;
}
