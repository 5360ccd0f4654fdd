#pragma once
// A small JSON writer for the run's trace (one object per frame) and the state
// dump. It appends into a buffer kept between uses, so a frame's object costs
// no allocation once the buffer has grown to a frame's size. Texts are the
// internal Windows-1250 bytes and come out as UTF-8; doubles are written in
// round-trip precision; NaN and infinities as null.
#include <cstdint>
#include <string>
#include <string_view>

namespace zw {

class JsonWriter {
public:
    JsonWriter() { buf_.reserve(4096); }

    void Clear(); // empties the text, keeps the buffer
    const std::string& Text() const { return buf_; }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value inside an object.
    void Key(std::string_view key);

    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    void Real(double v);
    void String(std::string_view cp1250);
    void Raw(std::string_view json); // a value already written as JSON

    // Key and value in one call.
    void Field(std::string_view key, bool v) { Key(key), Bool(v); }
    void Field(std::string_view key, int v) { Key(key), Int(v); }
    void Field(std::string_view key, unsigned v) { Key(key), Int(int64_t(v)); }
    void Field(std::string_view key, long v) { Key(key), Int(v); }
    void Field(std::string_view key, long long v) { Key(key), Int(v); }
    void Field(std::string_view key, double v) { Key(key), Real(v); }
    void Field(std::string_view key, float v) { Key(key), Real(v); }
    void Field(std::string_view key, std::string_view v) { Key(key), String(v); }
    void Field(std::string_view key, const char* v) { Key(key), String(v); }
    void Field(std::string_view key, const std::string& v) { Key(key), String(v); }

private:
    void Separate();
    std::string buf_;
    bool needComma_ = false;
};

} // namespace zw
