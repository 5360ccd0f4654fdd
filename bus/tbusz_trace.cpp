// The motion's fields of the run's trace and state dump: what Policz saw, the
// drive train after the step, the kinematic points and the absolute frames of
// the moving nodes.
#include "bus/tbusz.h"

#include "platform/scene/SceneNode.h"
#include "util/JsonWriter.h"

namespace zw {

namespace {

void Point(JsonWriter& w, std::string_view key, const zdXY& p) {
    w.Key(key);
    w.BeginObject();
    w.Field("x", p.x);
    w.Field("y", p.y);
    w.Field("step", p.step);
    w.Field("angle", p.angle);
    w.EndObject();
}

void Vector(JsonWriter& w, std::string_view key, const Vec3& v) {
    w.Key(key);
    w.BeginArray();
    w.Real(v.x);
    w.Real(v.y);
    w.Real(v.z);
    w.EndArray();
}

// A node's absolute frame in scene coordinates: origin and unit axes.
void Frame(JsonWriter& w, std::string_view key, const SceneNode* n) {
    // A missing node writes an explicit null, so the set of keys stays the same from frame to
    // frame.
    w.Key(key);
    if (!n) {
        w.Null();
        return;
    }
    const Mat4& m = n->AbsoluteMatrix();
    w.BeginObject();
    Vector(w, "pos", m.Origin());
    // The axes are normalized, so any scale in the matrix drops out and only directions are
    // written.
    Vector(w, "x", Normalized(m.Column(0)));
    Vector(w, "y", Normalized(m.Column(1)));
    Vector(w, "z", Normalized(m.Column(2)));
    w.EndObject();
}

} // namespace

// "pre" holds the inputs as Policz saw them; the remaining fields show the state after the step.
void tbusz::MotionTraceFields(JsonWriter& w) const {
    const MotionInputs& p = PoliczInputs;
    w.Key("pre");
    w.BeginObject();
    w.Field("Steer", p.Steer);
    w.Field("Throttle", p.Throttle);
    w.Field("Brake", p.Brake);
    w.Field("Clutch", p.Clutch);
    w.Field("Gear", p.Gear);
    w.Field("EngineOn", p.EngineOn);
    w.Field("AutoShift", p.AutoShift);
    w.Field("KneelState", p.KneelState);
    w.EndObject();

    w.Field("Speed", Naped.Speed);
    w.Field("Accel", Naped.Accel);
    w.Field("RPM", Naped.RPM);
    w.Field("Torque", Naped.Torque);
    w.Field("Gear", int(Naped.Gear));
    MotionDumpFields(w);
    w.Field("PosX", PosX);
    w.Field("PosY", PosY);
    w.Field("Heading", Heading);
    w.Field("Odometer", Odometer);
    w.Field("Tilt", Tilt);
    w.Field("KneelState", KneelState);
    w.Field("Steer", Steer);
    w.Field("Indicator", Indicator);
    w.Field("BlinkPhase", BlinkPhase);
    w.Field("BrakeLights", BrakeLights);
    Frame(w, "BusRoot", BusRoot);
    Frame(w, "TrailerRoot", TrailerRoot);
    Frame(w, "BellowsRoot", BellowsRoot);
    Frame(w, "BodyNode", BodyNode);
}

// Shared by the trace and DumpState, so both report the same kinematic points.
void tbusz::MotionDumpFields(JsonWriter& w) const {
    Point(w, "RearAxlePt", RearAxlePt);
    Point(w, "FrontAxlePt", FrontAxlePt);
    Point(w, "JointPt", JointPt);
    Point(w, "TrailerAxlePt", TrailerAxlePt);
    w.Field("PrevJointX", PrevJointX);
    w.Field("PrevJointY", PrevJointY);
    w.Field("TrailerX", TrailerX);
    w.Field("TrailerY", TrailerY);
}

} // namespace zw
