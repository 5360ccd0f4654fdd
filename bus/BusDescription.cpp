// Reads desc.bs1 lines into records. Values start at the fourth character
// unless a key takes them after the first blank; several values are comma
// fields of that text.
#include "bus/BusDescription.h"

#include "platform/format/LineReader.h"
#include "util/Fields.h"

#include <string_view>

namespace zw {

namespace {

bool Starts(std::string_view line, std::string_view key) {
    return line.substr(0, key.size()) == key;
}

// The digit at pos, or -1 when the line is shorter or holds no digit there.
int DigitAt(std::string_view line, size_t pos) {
    if (pos >= line.size() || line[pos] < '0' || line[pos] > '9') return -1;
    return line[pos] - '0';
}

bool IsDigitAt(std::string_view line, size_t pos) {
    return DigitAt(line, pos) >= 0;
}

class Parser {
  public:
    explicit Parser(const LineReader& r) : r_(r), line_(r.Line()) {}

    Bs1Line Parse();

  private:
    bool Refuse(const std::string& why) {
        rec_.refused = why;
        return true;
    }
    // The text after the first blank; false (refused) when there is none.
    bool AfterBlank(std::string& out) {
        size_t b = line_.find(' ');
        if (b == std::string::npos) return !Refuse("no value after a blank");
        out = line_.substr(b + 1);
        return true;
    }
    bool Quoted() {
        size_t a = line_.find('"');
        size_t b = a == std::string::npos ? a : line_.find('"', a + 1);
        if (b == std::string::npos) return !Refuse("the file name needs two double quotes");
        rec_.text = line_.substr(a + 1, b - a - 1);
        return true;
    }
    void Reals(std::string_view text, int count) {
        for (int i = 0; i < count; ++i)
            rec_.v[size_t(i)] = r_.Real(CommaField(text, i));
    }
    void RealAfterBlank() {
        std::string t;
        if (AfterBlank(t)) rec_.v[0] = r_.Real(t);
    }
    bool Key(Bs1Key k) {
        rec_.key = k;
        return true;
    }
    // A door digit at pos: 0..7 (or lo..hi), refused otherwise.
    bool Door(size_t pos, int lo, int hi) {
        rec_.n = DigitAt(line_, pos);
        if (rec_.n < lo || rec_.n > hi)
            return !Refuse("door digit at position " + std::to_string(pos + 1) + " must be " +
                           std::to_string(lo) + " to " + std::to_string(hi));
        return true;
    }
    bool Numbered(Bs1Key k, int hi) {
        Key(k);
        rec_.n = DigitAt(line_, 1);
        if (rec_.n < 1 || rec_.n > hi) return !Refuse("number must be 1 to " + std::to_string(hi));
        return true;
    }

    bool Doors();
    bool Models();
    bool Geometry();
    bool Lamps();
    bool Rest();

    const LineReader& r_;
    const std::string& line_;
    Bs1Line rec_;
};

Bs1Line Parser::Parse() {
    (void)(Doors() || Models() || Geometry() || Lamps() || Rest());
    return rec_;
}

bool Parser::Doors() {
    if (Starts(line_, "BH 0")) return Key(Bs1Key::DoorBrakeOff);
    if (Starts(line_, "DU") || Starts(line_, "DD")) {
        bool type = line_[1] == 'U';
        Key(type ? Bs1Key::DoorType : Bs1Key::DoorSensor);
        if (!Door(2, 0, 7)) return true;
        rec_.m = DigitAt(line_, 4);
        if (rec_.m < 0) return Refuse("a digit is expected at position 5");
        if (type && rec_.m != 1 && rec_.m != 2) return Refuse("door type must be 1 or 2");
        return true;
    }
    if (Starts(line_, "DV")) {
        Key(Bs1Key::DoorSpeedAll);
        rec_.m = r_.Int(r_.From(3));
        return true;
    }
    if (Starts(line_, "DWL") || Starts(line_, "DWP")) {
        Key(line_[2] == 'L' ? Bs1Key::DoorSpeedLeft : Bs1Key::DoorSpeedRight);
        if (!Door(3, 0, 7)) return true;
        rec_.m = r_.Int(r_.From(5));
        return true;
    }
    if (Starts(line_, "NF 1")) return Key(Bs1Key::NoFlares);
    if (Starts(line_, "CG")) {
        Key(Bs1Key::OnDemand);
        if (!Door(2, 1, 4)) return true;
        rec_.m = r_.Int(r_.From(4));
        if (rec_.m < 0 || rec_.m > 2) return Refuse("door mode must be 0, 1 or 2");
        return true;
    }
    return false;
}

bool Parser::Models() {
    static const std::pair<const char*, Bs1Key> kModels[] = {
        {"MO", Bs1Key::Body}, {"MB", Bs1Key::Trailer}, {"KA", Bs1Key::Bellows}};
    for (const auto& [key, k] : kModels)
        if (Starts(line_, key)) return Key(k), Quoted(), true;
    return false;
}

bool Parser::Geometry() {
    static const std::pair<const char*, Bs1Key> kAfterBlank[] = {
        {"L1", Bs1Key::TrailerLength}, {"L2", Bs1Key::JointOffset}, {"O1", Bs1Key::Wheelbase},
        {"O3", Bs1Key::ThirdAxle},     {"KR", Bs1Key::Track},       {"KD", Bs1Key::WheelDiameter}};
    for (const auto& [key, k] : kAfterBlank)
        if (Starts(line_, key)) return Key(k), RealAfterBlank(), true;
    if (Starts(line_, "TY")) {
        Key(Bs1Key::Type);
        std::string t;
        if (AfterBlank(t)) rec_.text = Trim(t);
        return true;
    }
    if (line_.size() > 2 && line_[0] == 'W' && IsDigitAt(line_, 1)) {
        if (Numbered(Bs1Key::WheelMesh, 3)) Quoted();
        return true;
    }
    return false;
}

bool Parser::Lamps() {
    std::string t;
    if (line_.size() > 1 && line_[0] == 'I' && IsDigitAt(line_, 1)) {
        if (Numbered(Bs1Key::Indicator, 5) && AfterBlank(t)) Reals(t, 3);
        return true;
    }
    if (line_.size() > 2 && line_[0] == 'S' && IsDigitAt(line_, 1)) {
        if (Numbered(Bs1Key::BrakeLamp, 3) && AfterBlank(t)) Reals(t, 3);
        return true;
    }
    if (line_.size() > 1 && (line_[0] == 'B' || line_[0] == 'A') && IsDigitAt(line_, 1)) {
        if (Numbered(line_[0] == 'B' ? Bs1Key::MarkerB : Bs1Key::MarkerA, 8)) Reals(r_.From(3), 3);
        return true;
    }
    static const char* kNamed[] = {"P1", "P2", "Y1", "Y2", "T1", "T2", "R1", "R2", "CO"};
    for (const char* name : kNamed)
        if (Starts(line_, name)) {
            Key(Bs1Key::Lamp);
            rec_.text = name;
            Reals(r_.From(3), 3);
            return true;
        }
    static const std::pair<const char*, Bs1Key> kFive[] = {{"PP", Bs1Key::LightPoolFront},
                                                           {"PT", Bs1Key::LightPoolRear},
                                                           {"RP", Bs1Key::PlateFront},
                                                           {"RT", Bs1Key::PlateRear},
                                                           {"SZ", Bs1Key::GlassColour}};
    for (const auto& [key, k] : kFive)
        if (Starts(line_, key)) return Key(k), Reals(r_.From(3), 5), true;
    return false;
}

bool Parser::Rest() {
    static const std::pair<const char*, Bs1Key> kReal[] = {
        {"SK", Bs1Key::SteerRatio}, {"BF", Bs1Key::BrakeForce}, {"VW", Bs1Key::Mass},
        {"MG", Bs1Key::FinalDrive}, {"K3", Bs1Key::Wheel3D},    {"KS", Bs1Key::FlatWheel},
        {"PZ", Bs1Key::FuelRate}};
    for (const auto& [key, k] : kReal)
        if (Starts(line_, key)) return Key(k), rec_.v[0] = r_.Real(r_.From(3)), true;
    if (Starts(line_, "TS")) {
        if (Trim(r_.From(3)) == "1") Key(Bs1Key::RearSteers);
        return true;
    }
    if (Starts(line_, "PB")) return Key(Bs1Key::FuelTank), rec_.m = r_.Int(r_.From(3)), true;
    if (Starts(line_, "DS") || Starts(line_, "DK")) {
        Key(line_[1] == 'S' ? Bs1Key::DriverSeat : Bs1Key::SteeringWheel);
        Reals(r_.From(3), 3);
        return true;
    }
    std::string t;
    if (Starts(line_, "PL")) {
        if (AfterBlank(t) && Trim(t) == "1") Key(Bs1Key::Lift);
        return true;
    }
    if (Starts(line_, "CZ")) {
        Key(Bs1Key::Capacity);
        if (!AfterBlank(t)) return true;
        rec_.m = r_.Int(t);
        if (rec_.m < 0 || rec_.m > kMaxBusCapacity)
            return Refuse("capacity must be 0 to " + std::to_string(kMaxBusCapacity));
        return true;
    }
    if (Starts(line_, "PA")) {
        Key(Bs1Key::Seat);
        std::string f = r_.From(3);
        rec_.n = r_.Int(CommaField(f, 0));
        for (int i = 0; i < 4; ++i)
            rec_.v[size_t(i)] = r_.Real(CommaField(f, i + 1));
        rec_.m = r_.Int(CommaField(f, 5));
        rec_.part = r_.Int(CommaField(f, 6));
        if (rec_.m < 0 || rec_.m > 7) return Refuse("figure must be 0 to 7");
        return true;
    }
    if (Starts(line_, "PU")) {
        Key(Bs1Key::Dashboard);
        std::string f = r_.From(3), name = CommaField(f, 0);
        if (name.size() < 2) return Refuse("no dashboard file name");
        rec_.text = name.substr(1, name.size() - 2);
        for (int i = 0; i < 3; ++i)
            rec_.v[size_t(i)] = r_.Real(CommaField(f, i + 1));
        return true;
    }
    return false;
}

} // namespace

Bs1Line ParseBs1Line(const LineReader& r) {
    return Parser(r).Parse();
}

std::vector<Bs1Line> ReadBs1(LineReader& r) {
    std::vector<Bs1Line> out;
    while (!r.Eof()) {
        r.Next();
        out.push_back(ParseBs1Line(r));
        r.Ok();
    }
    return out;
}

const char* Bs1KeyName(Bs1Key k) {
    static const char* const kNames[] = {
        "",   "BH 0", "SK", "TS", "BF", "VW", "MG", "K3", "KS", "DU", "DD", "DV", "DWL", "DWP", "NF 1",
        "CG", "PB",   "PZ", "MO", "MB", "KA", "L1", "L2", "TY", "O1", "O3", "KR", "KD",  "I",   "W",
        "S",  "SZ",   "DS", "DK", "PL", "B",  "A",  "",   "PP", "PT", "RP", "RT", "CZ",  "PA",  "PU"};
    size_t i = size_t(k);
    return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "";
}

} // namespace zw
