#pragma once
// The bus description (desc.bs1) as records, one per line, apart from the
// code that builds the bus from them: the reader checks every digit, count
// and fixed position, so the builder never indexes with an unchecked value.
#include <array>
#include <string>
#include <vector>

namespace zw {

class LineReader;

enum class Bs1Key {
    None,           // no key: the line is only logged
    DoorBrakeOff,   // "BH 0"
    SteerRatio,     // "SK" v0
    RearSteers,     // "TS 1"
    BrakeForce,     // "BF" v0
    Mass,           // "VW" v0
    FinalDrive,     // "MG" v0
    Wheel3D,        // "K3" v0 (scale)
    FlatWheel,      // "KS" v0 (size)
    DoorType,       // "DU" n door, m type
    DoorSensor,     // "DD" n door, m value
    DoorSpeedAll,   // "DV" m
    DoorSpeedLeft,  // "DWL" n door, m speed
    DoorSpeedRight, // "DWP" n door, m speed
    NoFlares,       // "NF 1"
    OnDemand,       // "CG" n door 1..4, m mode
    FuelTank,       // "PB" m
    FuelRate,       // "PZ" v0
    Body,           // "MO" text
    Trailer,        // "MB" text
    Bellows,        // "KA" text
    TrailerLength,  // "L1" v0
    JointOffset,    // "L2" v0
    Type,           // "TY" text ("DO", "AR", other words no effect)
    Wheelbase,      // "O1" v0
    ThirdAxle,      // "O3" v0
    Track,          // "KR" v0
    WheelDiameter,  // "KD" v0
    Indicator,      // "I" n 1..5, v0..v2
    WheelMesh,      // "W" n 1..3, text
    BrakeLamp,      // "S" n 1..3, v0..v2
    GlassColour,    // "SZ" v0..v4
    DriverSeat,     // "DS" v0..v2
    SteeringWheel,  // "DK" v0..v2
    Lift,           // "PL 1"
    MarkerB,        // "B" n 1..8, v0..v2
    MarkerA,        // "A" n 1..8, v0..v2
    Lamp,           // text "P1" ... "CO", v0..v2
    LightPoolFront, // "PP" v0..v4
    LightPoolRear,  // "PT" v0..v4
    PlateFront,     // "RP" v0..v4
    PlateRear,      // "RT" v0..v4
    Capacity,       // "CZ" m
    Seat,           // "PA" n seat, v0..v3 x y z angle, m figure, part
    Dashboard,      // "PU" text, v0..v2
};

struct Bs1Line {
    Bs1Key key = Bs1Key::None;
    int n = 0;    // door, lamp, axle or seat number
    int m = 0;    // integer value
    int part = 0; // "PA": 2 for the trailer body
    std::array<double, 5> v{};
    std::string text;    // file name, word or lamp name
    std::string refused; // why a line with a key has no effect ("" when it has)
};

// Largest "CZ" accepted: seats are made for every number up to it.
inline constexpr int kMaxBusCapacity = 1000;

// The key and values of the line last read by r. A value that is not a
// number raises EConvertError naming file and line; a digit or count out of
// range, a line too short or a missing quote gives a record with `refused`.
Bs1Line ParseBs1Line(const LineReader& r);

// Every line of a description (each logged as read, "..ok" after it).
std::vector<Bs1Line> ReadBs1(LineReader& r);

// The name of a key as it stands in the file ("" for None).
const char* Bs1KeyName(Bs1Key k);

} // namespace zw
