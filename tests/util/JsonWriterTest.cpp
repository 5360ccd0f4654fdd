/*
 * Tests JsonWriter, which builds JSON text from calls that open and close objects and arrays, set
 * keys and write values, placing the commas itself. The first test checks nesting, escapes,
 * conversion of Windows-1250 bytes to UTF-8 and NaN written as null. The second checks that
 * doubles survive a strtod round trip and that Clear readies the writer for a new document.
 */
#include "util/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zw {
namespace {

TEST(JsonWriter, NestedObjectsArraysAndEscapes) {
    JsonWriter w;
    w.BeginObject();
    w.Field("frame", 3);
    w.Field("Paused", false);
    w.Key("Doors");
    w.BeginArray();
    w.BeginArray();
    w.Int(0);
    w.Real(0.5);
    w.EndArray();
    w.Null();
    w.EndArray();
    w.Field("Name", std::string_view("a\"b\\\n\x01 \xb9l\xb9sk")); // Windows-1250 "ąląsk"
    w.Field("nan", std::nan(""));
    w.EndObject();
    EXPECT_EQ(w.Text(), "{\"frame\":3,\"Paused\":false,\"Doors\":[[0,0.5],null],"
                        "\"Name\":\"a\\\"b\\\\\\n\\u0001 \xc4\x85l\xc4\x85sk\",\"nan\":null}");
}

TEST(JsonWriter, DoublesReadBackExactlyAndClearKeepsWorking) {
    JsonWriter w;
    double values[] = {0.1, 1.0 / 3.0, -2.5e-300, 123456789.125, std::numeric_limits<double>::max()};
    for (double v : values) {
        w.Clear();
        w.Real(v);
        // Exact equality, not a tolerance: Real must print enough digits to give back values such
        // as 1/3 and the largest double exactly.
        EXPECT_EQ(std::strtod(w.Text().c_str(), nullptr), v) << w.Text();
    }
    w.Clear();
    w.BeginObject();
    w.EndObject();
    EXPECT_EQ(w.Text(), "{}");
}

} // namespace
} // namespace zw
