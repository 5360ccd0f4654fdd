/*
 * Builds JSON text in one reused buffer, with a single flag for whether the next value needs a
 * comma. Begin calls clear the flag so the first member gets none, End calls and values set it,
 * and Key clears it after the colon so the value follows directly.
 */
#include "util/JsonWriter.h"

#include "util/Cp1250.h"

#include <charconv>
#include <cmath>

namespace zw {

void JsonWriter::Clear() {
    buf_.clear();
    needComma_ = false;
}

// Every value and key starts here, so the comma goes between siblings and never before the first
// one or after the last one.
void JsonWriter::Separate() {
    if (needComma_) buf_ += ',';
    needComma_ = true;
}

void JsonWriter::BeginObject() {
    Separate();
    buf_ += '{';
    needComma_ = false;
}

void JsonWriter::EndObject() {
    buf_ += '}';
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    Separate();
    buf_ += '[';
    needComma_ = false;
}

void JsonWriter::EndArray() {
    buf_ += ']';
    needComma_ = true;
}

// String does the separating and escaping, so a key gets the comma a value would get; clearing the
// flag keeps a comma from following the colon.
void JsonWriter::Key(std::string_view key) {
    String(key);
    buf_ += ':';
    needComma_ = false;
}

void JsonWriter::Null() {
    Separate();
    buf_ += "null";
}

void JsonWriter::Bool(bool v) {
    Separate();
    buf_ += v ? "true" : "false";
}

void JsonWriter::Int(int64_t v) {
    Separate();
    // Enough for the 20 characters of the most negative int64_t.
    char tmp[24];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf_.append(tmp, r.ptr);
}

void JsonWriter::Real(double v) {
    if (!std::isfinite(v)) return Null();
    Separate();
    char tmp[32];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, v); // shortest text that reads back the same
    buf_.append(tmp, r.ptr);
}

void JsonWriter::String(std::string_view cp1250) {
    Separate();
    buf_ += '"';
    for (unsigned char c : cp1250) {
        switch (c) {
        case '"': buf_ += "\\\""; break;
        case '\\': buf_ += "\\\\"; break;
        case '\n': buf_ += "\\n"; break;
        case '\r': buf_ += "\\r"; break;
        case '\t': buf_ += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                buf_ += "\\u00";
                buf_ += hex[c >> 4];
                buf_ += hex[c & 15];
            } else if (c < 0x80) {
                buf_ += char(c);
            } else {
                // One Windows-1250 byte as UTF-8, without a temporary string.
                char32_t u = Cp1250ToUnicode(c);
                // A byte that Cp1250ToUnicode maps to 0 is written as U+FFFD. Results stay below
                // U+10000, so two or three UTF-8 bytes are enough: U+0105 gives C4 85 and U+20AC
                // gives E2 82 AC.
                if (u == 0) u = 0xFFFD;
                if (u < 0x800) {
                    buf_ += char(0xC0 | (u >> 6));
                    buf_ += char(0x80 | (u & 0x3F));
                } else {
                    buf_ += char(0xE0 | (u >> 12));
                    buf_ += char(0x80 | ((u >> 6) & 0x3F));
                    buf_ += char(0x80 | (u & 0x3F));
                }
            }
        }
    }
    buf_ += '"';
}

// The text is appended unchecked; only the comma is managed.
void JsonWriter::Raw(std::string_view json) {
    Separate();
    buf_ += json;
}

} // namespace zw
