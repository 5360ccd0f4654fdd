// Map files from arbitrary bytes: the records, then the city built from them
// (signals stepped); errors are the project's, never a crash.
#include "city/CityRecords.h"
#include "fuzz/CityFuzz.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        zw::LineReader in(bytes, "f.ms1");
        zw::ReadMapRecords(in);
    } catch (const zw::ZwError&) {
    }
    cityfuzz::Put("Maps/f.ms1", bytes);
    cityfuzz::City c;
    try {
        c.city.WczytajMape("f.ms1");
    } catch (const zw::ZwError&) {
    }
    for (int i = 0; i < 3; ++i)
        c.city.ZmienSwiatla();
    return 0;
}
