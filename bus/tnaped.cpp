/*
 * Models a bus drive train: a four-point torque curve, gear ratios, and a per-step speed update.
 * The constructor loads a default box and curve and then derives the curve slopes and shift
 * speeds; ReadGearbox and ReadEngine check a whole file before applying it and then derive those
 * tables again. Krok takes Throttle, Brake, Gear, Clutch, EngineOn and AutoShift and updates RPM,
 * torque, forces, Speed and, with automatic shifting, Gear. Each file line read and each trace
 * message goes to d_log.txt, and write errors there are ignored.
 */
#include "bus/tnaped.h"

#include "platform/format/LineReader.h"
#include "util/Errors.h"
#include "util/NumText.h"
#include "util/Paths.h"

#include <cmath>
#include <vector>

namespace zw {

namespace {
// Converts rad/s to rpm (30/π); for example, 10 rad/s is about 95.5 rpm.
constexpr float kRadToRpm = 30.0f / 3.14159265358979f;

std::string Where(const LineReader& in, size_t line) { return in.Name() + ", line " + std::to_string(line); }

// Line n of the file; EConvertError naming the line when the file is shorter.
const std::string& LineOf(const LineReader& in, size_t n, const char* expected) {
    // n is 1-based; a file shorter than n lines throws, naming the line and what was expected
    // there.
    if (n > in.Lines().size()) throw EConvertError(Where(in, n) + ": missing, expected " + expected);
    return in.Lines()[n - 1];
}

// Logs every line of the file ("[n]:" line, each a log line of its own).
void LogAllLines(LineReader& in) {
    while (!in.Eof()) in.Next();
}

// Leading blanks are skipped and a numeric prefix is parsed; `used` marks the end of the first
// token. Example: "1000 870" gives 1000 with used 4, and the rest, " 870", then gives 870.
float RealAt(std::string_view text, const LineReader& file, size_t line, size_t* used = nullptr) {
    try {
        size_t b = 0;
        while (b < text.size() && (text[b] == ' ' || text[b] == '\t')) ++b;
        double v = ParseFloatPrefix(text.substr(b));
        if (used) {
            // Skip the number's characters to find where a second value starts.
            size_t e = b;
            while (e < text.size() && text[e] != ' ' && text[e] != '\t') ++e;
            *used = e;
        }
        return static_cast<float>(v);
    } catch (const EConvertError&) {
        throw EConvertError(Where(file, line) + ": '" + std::string(text) + "' is not a number");
    }
}
} // namespace

tnaped::tnaped() : Log("d_log.txt") {
    Ratio(-1) = -4.84f;
    Ratio(0) = 0.0f;
    const float forward[] = {3.43f, 2.01f, 1.42f, 1.0f, 0.83f};
    for (int i = 0; i < 5; ++i) Ratio(i + 1) = forward[i];
    Ratio(6) = 0.0f;
    Ratio(8) = 0.0f;
    const float rpm[] = {1000, 1400, 1700, 2400};
    const float torque[] = {870, 1100, 1100, 825};
    for (int k = 1; k <= 4; ++k) {
        CurveRPM[static_cast<size_t>(k)] = rpm[k - 1];
        CurveTorque[static_cast<size_t>(k)] = torque[k - 1];
    }
    // A log that cannot be cleared is ignored, so the constructor never fails over it.
    try {
        Log.Clear();
    } catch (const ZwError&) {
        // A folder we cannot write to only costs the drive train its trace.
    }
    ComputeSlopes();
    ComputeShiftSpeeds();
}

void tnaped::LogLine(const std::string& text) {
    try {
        Log.WriteLine(text);
    } catch (const ZwError&) {
    }
}

// Torque per rpm between neighbouring points; the defaults give (1100 - 870) / 400 = 0.575, then
// 0, then about -0.393.
void tnaped::ComputeSlopes() {
    for (size_t k = 1; k <= 3; ++k)
        CurveSlope[k] = (CurveTorque[k + 1] - CurveTorque[k]) / (CurveRPM[k + 1] - CurveRPM[k]);
}

// Each gear's shift speed lies midway between the speed at which the gear below reaches the top
// curve rpm and the speed at which this gear falls to the bottom one; entries 0 and 1 stay 0.
void tnaped::ComputeShiftSpeeds() {
    ShiftSpeed.fill(0.0f);
    for (int i = 2; i <= GearCount; ++i) {
        float up = CurveRPM[4] / (Ratio(i - 1) * FinalDrive * kRadToRpm) * WheelRadius;
        float down = CurveRPM[1] / (Ratio(i) * FinalDrive * kRadToRpm) * WheelRadius;
        ShiftSpeed[static_cast<size_t>(i)] = 0.5f * (up + down);
    }
}

std::string tnaped::EngineFile(const std::string& file, const char* kind) {
    std::string name = "BusEngine\\" + file;
    LogLine(std::string(kind) + " " + name);
    return name;
}

void tnaped::WczytajSkrzynie(const std::string& file) {
    std::string name = EngineFile(file, "gearbox");
    ReadGearbox(ReadFileText(name), name);
}

void tnaped::WczytajSilnik(const std::string& file) {
    std::string name = EngineFile(file, "engine");
    ReadEngine(ReadFileText(name), name);
}

LineReader tnaped::Reader(std::string_view bytes, const std::string& name) {
    LineReader in(bytes, name);
    in.SetLogLabel("");
    in.SetEntryLog([this](const std::string& entry) { LogLine(entry); });
    LogAllLines(in);
    return in;
}

void tnaped::ReadGearbox(std::string_view bytes, const std::string& name) {
    LineReader in = Reader(bytes, name);
    LineOf(in, 1, "the gearbox's name");
    const std::string& countLine = LineOf(in, 2, "the number of gears");
    float countReal = RealAt(countLine, in, 2);
    if (countReal != std::floor(countReal))
        throw EConvertError(Where(in, 2) + ": '" + countLine + "' is not a whole number of gears");
    if (countReal < 1 || countReal > MaxGears)
        throw EConvertError(Where(in, 2) + ": " + FloatText(countReal) + " forward gears, expected 1 to " +
                            std::to_string(MaxGears));
    int count = static_cast<int>(countReal);
    float reverse = RealAt(LineOf(in, 3, "the reverse ratio"), in, 3);
    std::array<float, MaxGears + 1> forward{};
    for (int i = 1; i <= count; ++i) {
        size_t n = static_cast<size_t>(3 + i);
        forward[static_cast<size_t>(i)] = RealAt(LineOf(in, n, "a gear ratio"), in, n);
    }
    // Everything read: apply at once, so a bad file leaves the old box in force.
    GearCount = static_cast<int16_t>(count);
    Ratio(-1) = reverse;
    for (int i = 1; i <= MaxGears; ++i) Ratio(i) = i <= count ? forward[static_cast<size_t>(i)] : 0.0f;
    // A selected gear above the new count drops to the new top gear.
    if (Gear > GearCount) Gear = GearCount;
    ComputeShiftSpeeds();
    in.Ok();
}

void tnaped::ReadEngine(std::string_view bytes, const std::string& name) {
    LineReader in = Reader(bytes, name);
    std::array<float, 5> rpm{}, torque{};
    for (size_t k = 1; k <= 4; ++k) {
        size_t n = k + 2;
        const std::string& line = LineOf(in, n, "engine speed and torque");
        size_t used = 0;
        rpm[k] = RealAt(line, in, n, &used);
        torque[k] = RealAt(std::string_view(line).substr(used), in, n);
        if (k > 1 && !(rpm[k] > rpm[k - 1]))
            throw EConvertError(Where(in, n) + ": engine speed " + FloatText(rpm[k]) + " does not rise above " +
                                FloatText(rpm[k - 1]));
    }
    CurveRPM = rpm;
    CurveTorque = torque;
    ComputeSlopes();
    ComputeShiftSpeeds();
    in.Ok();
}

float tnaped::TorqueAt(float n) const {
    // Torque is zero below the first point and from 100 rpm above the last; between the last point
    // and that cutoff, segment 3's slope extends the curve. Default example: 1200 rpm gives 870 +
    // 200 * 0.575 = 985, times Throttle.
    if (n < CurveRPM[1] || n >= CurveRPM[4] + 100.0f) return 0.0f;
    size_t k = n < CurveRPM[2] ? 1 : (n < CurveRPM[3] ? 2 : 3);
    return (CurveTorque[k] + (n - CurveRPM[k]) * CurveSlope[k]) * Throttle;
}

void tnaped::Krok(float dt) {
    WheelSpeed = Speed / WheelRadius;

    if (EngineOn) {
        // In gear, the target comes from wheel speed plus 100 * Throttle; in neutral, from
        // Throttle alone. Smoothing keeps three quarters of the old RPM: 1000 toward 2000 gives
        // 1250.
        float target = Gear != 0 ? WheelSpeed * Ratio(Gear) * FinalDrive * kRadToRpm + 100.0f * Throttle
                                 : 20.0f * FinalDrive * kRadToRpm * Throttle * 2.5f;
        RPM = (3.0f * RPM + target) / 4.0f;
        if (RPM < CurveRPM[1]) RPM = CurveRPM[1]; // the first curve point is idle
    } else {
        RPM = 0.75f * RPM;
    }

    Torque = TorqueAt(RPM);
    DriveForce = Gear != 0 ? Torque * Ratio(Gear) * FinalDrive * Efficiency / WheelRadius : 0.0f;

    BrakeApplied = Brake * BrakeForce;
    // The brake does nothing at rest or when the gear's direction is opposite to the motion.
    if (static_cast<float>(Gear) * Speed < 0.0f || Speed == 0.0f) BrakeApplied = 0.0f;

    // Brake and rolling resistance oppose the direction of motion; at rest, neither applies.
    float sign = Speed > 0.0f ? 1.0f : (Speed < 0.0f ? -1.0f : 0.0f);
    NetForce = DriveForce - sign * (BrakeApplied + RollResistance);
    Accel = NetForce / Mass;
    Speed = Speed + Accel * dt;

    // A forward gear cannot roll back and reverse cannot roll forward; with the brake on, speeds
    // under 0.1 stop dead.
    if (Gear > 0 && Speed < 0.0f) Speed = 0.0f;
    if (Gear < 0 && Speed > 0.0f) Speed = 0.0f;
    if (Speed > -0.1f && Speed < 0.1f && Brake > 0.0f) Speed = 0.0f;

    // Engine on, no brake, clutch up and a forward gear other than 8 keep the bus creeping at no
    // less than 0.1.
    if (EngineOn && Brake == 0.0f && !Clutch && Gear >= 1 && Gear <= GearCount && Gear != 8 && Speed <= 0.1f)
        Speed = 0.1f;

    AutoGear = Gear;
    // Picks the highest gear whose shift speed is exceeded; at zero or negative speed, none is
    // exceeded and Gear stays as it was.
    if (AutoShift) {
        if (Speed > 0.0f) AutoGear = 1;
        for (int i = 2; i <= GearCount; ++i)
            if (Speed > ShiftSpeed[static_cast<size_t>(i)]) AutoGear = i;
        if (Gear != AutoGear) Gear = static_cast<int16_t>(AutoGear);
    }
}

void tnaped::ShiftUp() {
    if (Gear < GearCount) ++Gear;
}

void tnaped::ShiftDown() {
    // From neutral this goes to -1; below 0 and at gear 8 it does nothing, and ShiftUp stops at
    // GearCount.
    if (Gear >= 0 && Gear != 8) --Gear;
}

} // namespace zw
