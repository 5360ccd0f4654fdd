#include "bus/BusDriveScript.h"

#include "bus/tbusz.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace zw {

namespace {

struct MemberRule {
    const char* name;
    DriveCommand::What kind;
    double lo, hi;
    bool integer;
};

// Ranges: what the controls can set (the mouse steers further than the keys).
constexpr MemberRule kMembers[] = {
    {"Steer", DriveCommand::Steer, -100, 100, false},
    {"Throttle", DriveCommand::Throttle, 0, 1, false},
    {"Brake", DriveCommand::Brake, 0, 2, false},
    {"Clutch", DriveCommand::Clutch, 0, 1, true},
    {"Gear", DriveCommand::Gear, -1, 8, true},
    {"AutoShift", DriveCommand::AutoShift, 0, 1, true},
    {"EngineOn", DriveCommand::EngineOn, 0, 1, true},
    {"Indicator", DriveCommand::Indicator, 0, 3, true},
    {"KneelState", DriveCommand::KneelState, -3, 3, true},
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

DriveCommand ReadLine(const LineReader& r, const std::vector<std::string>& w) {
    DriveCommand c;
    c.Line = r.LineNumber();
    c.Time = r.Real(w[0], "a time in seconds");
    if (!(c.Time >= 0) || c.Time > 86400) r.Fail("the time must be 0 to 86400 seconds");
    if (w.size() >= 2 && w[1] == "lights") {
        if (w.size() > 2) r.Fail("\"lights\" takes nothing after it");
        c.Kind = DriveCommand::Lights;
        return c;
    }
    if (w.size() == 4 && w[1] == "door") {
        c.Value = r.Int(w[2], "a door number");
        if (c.Value < 0 || c.Value >= tbusz::MaxDoors) r.Fail("door numbers are 0 to 7");
        if (w[3] == "open")
            c.Kind = DriveCommand::DoorOpen;
        else if (w[3] == "close")
            c.Kind = DriveCommand::DoorClose;
        else
            r.Fail("expected open or close after the door number");
        return c;
    }
    if (w.size() != 3) r.Fail("expected TIME Member VALUE, TIME door K open|close or TIME lights");
    for (const MemberRule& m : kMembers) {
        if (w[1] != m.name) continue;
        c.Kind = m.kind;
        c.Value = m.integer ? r.Int(w[2], "a whole number") : r.Real(w[2]);
        if (!(c.Value >= m.lo && c.Value <= m.hi)) {
            std::ostringstream msg;
            msg << m.name << " must be " << m.lo << " to " << m.hi;
            r.Fail(msg.str());
        }
        return c;
    }
    r.Fail("unknown member \"" + w[1] + "\"");
}

} // namespace

std::vector<DriveCommand> ReadDriveScript(std::string_view bytes, const std::string& name, tzdlogger* log) {
    LineReader r(bytes, name, log);
    std::vector<DriveCommand> script;
    while (!r.Eof()) {
        const std::string& line = r.Next();
        std::vector<std::string> w = Words(line);
        if (!w.empty() && w[0][0] != '#') script.push_back(ReadLine(r, w));
        r.Ok();
    }
    std::stable_sort(script.begin(), script.end(),
                     [](const DriveCommand& a, const DriveCommand& b) { return a.Time < b.Time; });
    return script;
}

BusDriver::BusDriver(tbusz& bus, std::vector<DriveCommand> script, const std::string& name)
    : bus_(bus), script_(std::move(script)) {
    for (const DriveCommand& c : script_) {
        if (c.Kind != DriveCommand::DoorOpen && c.Kind != DriveCommand::DoorClose) continue;
        const int k = int(c.Value);
        if (k == 0 ? !bus.HasDriverDoor : k > bus.DoorCount)
            throw EConvertError(name + ", line " + std::to_string(c.Line) + ": the bus has no door " +
                                std::to_string(k));
    }
}

double BusDriver::EndTime() const {
    return (script_.empty() ? 0 : script_.back().Time) + 5;
}

void BusDriver::Apply(const DriveCommand& c) {
    tnaped& n = bus_.Naped;
    switch (c.Kind) {
    case DriveCommand::Steer:
        bus_.Steer = c.Value;
        break;
    case DriveCommand::Throttle:
        n.Throttle = float(c.Value);
        break;
    case DriveCommand::Brake:
        n.Brake = float(c.Value);
        break;
    case DriveCommand::Clutch:
        n.Clutch = c.Value != 0;
        break;
    case DriveCommand::Gear:
        n.Gear = int16_t(c.Value);
        break;
    case DriveCommand::AutoShift:
        n.AutoShift = c.Value != 0;
        break;
    case DriveCommand::EngineOn:
        n.EngineOn = c.Value != 0;
        break;
    case DriveCommand::Indicator:
        bus_.Indicator = int32_t(c.Value);
        break;
    case DriveCommand::KneelState:
        bus_.KneelState = int32_t(c.Value);
        break;
    case DriveCommand::DoorOpen:
        bus_.Doors[size_t(c.Value)].Otworz();
        break;
    case DriveCommand::DoorClose:
        bus_.Doors[size_t(c.Value)].Zasun();
        break;
    case DriveCommand::Lights:
        bus_.PrzelaczSwiatla();
        break;
    }
}

void BusDriver::Frame(double dt) {
    while (next_ < script_.size() && script_[next_].Time <= time_ + 1e-9)
        Apply(script_[next_++]);
    bus_.BrakeLights = bus_.Naped.Brake > 0;
    bus_.Policz(dt);
    bus_.Rusz(dt);
    blinkTimer_ += dt;
    if (blinkTimer_ > 0.5) {
        blinkTimer_ = 0;
        bus_.Migaj();
    }
    time_ += dt;
    ++frames_;
}

} // namespace zw
