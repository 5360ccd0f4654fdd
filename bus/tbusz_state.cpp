// The parts of a frame the assembly owns (doors, dashboard) and what a run
// shows of the bus in its trace and state dump.
#include "bus/tbusz.h"

#include "platform/scene/Scene.h"
#include "util/JsonWriter.h"

#include <algorithm>

namespace zw {

// Door 0 is animated only when HasDriverDoor is set; doors 1 to DoorCount always are, so Doors
// must hold DoorCount + 1 entries.
void tbusz::AnimujDrzwi(double dt) {
    if (HasDriverDoor) Doors[0].Animuj(dt);
    for (int i = 1; i <= DoorCount; ++i)
        Doors[size_t(i)].Animuj(dt);
}

// Copies the bus's state onto the dashboard each frame, but only when Dashboard3D is set.
void tbusz::AktualizujPulpit() {
    if (!Dashboard3D) return;
    TPulpit& p = Pulpit;
    // Indicator 3 means hazard, 1 right and 2 left; any other value lights none of them.
    p.HazardOn = Indicator == 3;
    p.RightTurn = Indicator == 1;
    p.LeftTurn = Indicator == 2;
    p.GearForward = Naped.Gear > 0;
    p.GearNeutral = Naped.Gear == 0;
    // Only gear -1 counts as reverse, so a lower value lights none of the three gear lamps.
    p.GearReverse = Naped.Gear == -1;
    p.BrakeLamp = BrakeLights;
    p.EngineLamp = Naped.EngineOn;
    // Example: Speed 10 gives (10 - 2.7) * 7.7 = 56.21; anything at or below 2.7 reads 0.
    p.Gauges[1].Value = std::max((double(Naped.Speed) - 2.7) * 7.7, 0.0);
    // Example: 1000 RPM gives a gauge value of 90.
    p.Gauges[2].Value = double(Naped.RPM) * 0.09;
    p.Aktualizuj();
}

// Writes doors 0 to DoorCount even without a driver's door, each as [Stan, LeftAngle, RightAngle].
void tbusz::TraceFields(JsonWriter& w) const {
    w.Key("Doors");
    w.BeginArray();
    for (int i = 0; i <= DoorCount; ++i) {
        const tdrzwi& d = Doors[size_t(i)];
        w.BeginArray();
        w.Int(d.Stan);
        w.Real(d.LeftAngle);
        w.Real(d.RightAngle);
        w.EndArray();
    }
    w.EndArray();
}

namespace {
// Writes elements 1 to 4 and skips element 0, so the array needs at least five entries; bool
// arrays come out as JSON booleans and all others as integers.
template <class T> void Array1to4(JsonWriter& w, const char* key, const T& a) {
    w.Key(key);
    w.BeginArray();
    for (size_t i = 1; i <= 4; ++i) {
        if constexpr (std::is_same_v<typename T::value_type, bool>)
            w.Bool(a[i]);
        else
            w.Int(a[i]);
    }
    w.EndArray();
}

// Stops at `to` or at the array's end, whichever comes first; with GearCount 1, ShiftSpeed is
// asked for 2..1 and writes an empty array.
template <class T> void FloatArray(JsonWriter& w, const char* key, const T& a, size_t from, size_t to) {
    w.Key(key);
    w.BeginArray();
    for (size_t i = from; i <= to && i < a.size(); ++i)
        w.Real(a[i]);
    w.EndArray();
}
} // namespace

void tbusz::DumpState(JsonWriter& w) const {
    w.Key("bus");
    w.BeginObject();
    w.Field("Folder", Folder);
    w.Field("Set", Set);
    w.Field("Wheelbase", Wheelbase);
    w.Field("JointOffset", JointOffset);
    w.Field("TrailerLength", TrailerLength);
    w.Field("SteerRatio", SteerRatio);
    w.Field("Articulated", Articulated);
    w.Field("HasBellows", HasBellows);
    w.Field("RearAxleSteers", RearAxleSteers);
    w.Field("CanLift", CanLift);
    w.Field("NoFlares", NoFlares);
    w.Field("DoorBrake", DoorBrake);
    w.Field("Capacity", Capacity);
    w.Field("FuelTank", FuelTank);
    w.Field("FuelRate", FuelRate);
    w.Field("Dashboard3D", Dashboard3D);
    w.Field("Wheel3D", Wheel3D);
    w.Field("BodyRollFactor", BodyRollFactor);
    w.Field("DoorCount", DoorCount);
    w.Field("HasDriverDoor", HasDriverDoor);
    Array1to4(w, "DoorOnDemand", DoorOnDemand);
    Array1to4(w, "DoorOnDemandMode", DoorOnDemandMode);
    w.Key("Seats");
    w.BeginArray();
    // Seat 0 is never listed; only the indices of used seats are written.
    for (size_t i = 1; i < Seats.size(); ++i)
        if (Seats[i].Used) w.Int(int64_t(i));
    w.EndArray();
    w.Field("CabinDoor", CabinDoor);
    w.Field("InteriorSteps", InteriorSteps);

    w.Key("Naped");
    w.BeginObject();
    w.Field("GearCount", int(Naped.GearCount));
    w.Key("Ratio");
    w.BeginArray();
    // Writes GearCount + 2 ratios: reverse (-1), neutral (0), then each forward gear.
    for (int g = -1; g <= Naped.GearCount; ++g)
        w.Real(Naped.Ratio(g));
    w.EndArray();
    w.Field("FinalDrive", Naped.FinalDrive);
    w.Field("Mass", Naped.Mass);
    w.Field("BrakeForce", Naped.BrakeForce);
    w.Field("WheelRadius", Naped.WheelRadius);
    FloatArray(w, "CurveRPM", Naped.CurveRPM, 1, 4);
    FloatArray(w, "CurveTorque", Naped.CurveTorque, 1, 4);
    FloatArray(w, "ShiftSpeed", Naped.ShiftSpeed, 2, size_t(Naped.GearCount));
    w.EndObject();

    w.Key("Doors");
    w.BeginArray();
    for (int i = 0; i <= DoorCount; ++i) {
        const tdrzwi& d = Doors[size_t(i)];
        w.BeginObject();
        w.Field("index", i);
        w.Field("name", d.PartName);
        w.Field("Typ", int(d.Typ));
        w.Field("Czujnik", int(d.Czujnik));
        w.Field("LeftSpeed", d.LeftSpeed);
        w.Field("RightSpeed", d.RightSpeed);
        w.Field("HasLeft", d.HasLeft);
        w.Field("HasRight", d.HasRight);
        w.Field("Stan", int(d.Stan));
        w.Field("LeftAngle", d.LeftAngle);
        w.Field("RightAngle", d.RightAngle);
        w.EndObject();
    }
    w.EndArray();
    MotionDumpFields(w);
    w.Field("PosX", PosX);
    w.Field("PosY", PosY);
    w.Field("Heading", Heading);
    w.EndObject();
}

} // namespace zw
