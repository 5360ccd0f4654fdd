// Reads desc.ts1 lines into records. Values start at the fourth character.
#include "bus/TextureSetFile.h"

#include "platform/format/LineReader.h"
#include "util/Fields.h"

#include <string_view>

namespace zw {

namespace {

// A line shorter than key yields a shorter substring, so it never matches.
bool Starts(std::string_view line, std::string_view key) {
    return line.substr(0, key.size()) == key;
}

// "EX" and "IN": fields are taken one comma at a time and the file name is
// the rest of the line, so a name may hold commas.
void ParseExtra(const LineReader& r, Ts1Line& rec, bool interior) {
    // take returns the text up to the next comma and drops it and the comma from rest. When no
    // comma is left, it returns all of rest and empties it. For example, "1,2.5,3,0,0,my,file.bmp"
    // gives part 1, x 2.5, y 3, z 0, roll 0 and the file name "my,file.bmp".
    std::string rest = r.From(3);
    auto take = [&rest]() {
        size_t c = rest.find(',');
        std::string f = rest.substr(0, c);
        rest = c == std::string::npos ? std::string() : rest.substr(c + 1);
        return f;
    };
    rec.key = interior ? Ts1Key::Interior : Ts1Key::Extra;
    std::string part = Trim(take());
    rec.part = part == "1" ? 1 : part == "2" ? 2 : 0;
    // The record is refused before any number is read, so a bad part never raises on the fields
    // after it.
    if (rec.part == 0) {
        rec.refused = "part must be 1 or 2";
        return;
    }
    rec.xText = take();
    rec.v[0] = r.Real(rec.xText);
    rec.yText = take();
    rec.v[1] = r.Real(rec.yText);
    rec.v[2] = r.Real(take());
    rec.v[3] = r.Real(take());
    if (interior) rec.v[4] = r.Real(take());
    rec.text = rest;
    if (rec.text.empty()) rec.refused = "no file name";
}

} // namespace

// "WP", "WJ", "WD" and "WT" give holders 1 to 4, each with eight comma fields. A line that matches
// no key keeps Ts1Key::None and no refusal.
Ts1Line ParseTs1Line(const LineReader& r) {
    const std::string& line = r.Line();
    Ts1Line rec;
    static const char* kBoards[] = {"WP", "WJ", "WD", "WT"};
    for (int i = 0; i < 4; ++i)
        if (Starts(line, kBoards[i])) {
            rec.key = Ts1Key::Board;
            rec.n = i + 1;
            std::string f = r.From(3);
            for (int k = 0; k < 8; ++k)
                rec.v[size_t(k)] = r.Real(CommaField(f, k));
            return rec;
        }
    if (Starts(line, "EX") || Starts(line, "IN")) {
        ParseExtra(r, rec, line[0] == 'I');
        return rec;
    }
    if (Starts(line, "EN") || Starts(line, "GB")) {
        rec.key = line[0] == 'E' ? Ts1Key::Engine : Ts1Key::Gearbox;
        // The file name is the text between the first two double quotes; a line with fewer than
        // two quotes is refused.
        size_t a = line.find('"');
        size_t b = a == std::string::npos ? a : line.find('"', a + 1);
        if (b == std::string::npos)
            rec.refused = "the file name needs two double quotes";
        else
            rec.text = line.substr(a + 1, b - a - 1);
    }
    return rec;
}

// There is no catch, so a line whose parse raises gets no "...ok" and ends the read with the
// exception.
std::vector<Ts1Line> ReadTs1(LineReader& r) {
    std::vector<Ts1Line> out;
    while (!r.Eof()) {
        r.Next();
        out.push_back(ParseTs1Line(r));
        r.Ok("...ok");
    }
    return out;
}

} // namespace zw
