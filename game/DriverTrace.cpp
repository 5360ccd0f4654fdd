// The controls' state for --trace (every frame) and --dump-state (the end).
#include "game/DriverControls.h"

#include "platform/scene/CameraNode.h"
#include "platform/scene/Scene.h"
#include "util/JsonWriter.h"

namespace zw {

namespace {
// Writes doors 1 to 4 only; slot 0 is left out.
void Flags(JsonWriter& w, const char* key, const std::array<bool, DriverControls::kDoors + 1>& flags) {
    w.Key(key);
    w.BeginArray();
    for (int k = 1; k <= DriverControls::kDoors; ++k) w.Bool(flags[size_t(k)]);
    w.EndArray();
}
// Gives an empty name when there is no scene or no current camera.
const char* CameraName(const Scene* scene) {
    return scene && scene->camera ? scene->camera->Name().c_str() : "";
}
} // namespace

// keys lists the numbers of the actions down in this frame's snapshot, in ascending order, e.g.
// [1,3] for accelerator and steer left.
void DriverControls::TraceFields(JsonWriter& w) const {
    w.Key("keys");
    w.BeginArray();
    for (int a = 1; a <= kKeyActions; ++a)
        if (keys_.Down(a)) w.Int(a);
    w.EndArray();
    w.Field("SavedGear", int(SavedGear));
    w.Field("NeutralHeld", NeutralHeld);
    w.Field("ParkingBrake", ParkingBrake);
    w.Field("BrakeKeyUsed", BrakeKeyUsed);
    w.Field("IndicatorCancelled", IndicatorCancelled);
    Flags(w, "DoorOpen", DoorOpen);
    w.Field("AnyDoorOpen", AnyDoorOpen);
    w.Field("OpenDoorCount", OpenDoorCount);
    Flags(w, "DoorClosePending", DoorClosePending);
    Flags(w, "AllDoorsClosePending", AllDoorsClosePending);
    w.Field("ViewCamera", CameraName(rig.scene));
    w.Field("ActiveLook", ActiveLook);
    w.Field("StarterArmed", StarterArmed);
}

// Wraps TraceFields in a controls object and adds the state kept between frames. FocalLength is
// written only when a camera is current.
void DriverControls::DumpState(JsonWriter& w) const {
    w.Key("controls");
    w.BeginObject();
    TraceFields(w);
    w.Field("LookSavedCamera", LookSavedCamera ? LookSavedCamera->Name().c_str() : "");
    w.Field("HornChannel", unsigned(HornChannel.id));
    w.Field("BellChannel", unsigned(BellChannel.id));
    w.Field("WindowStateLatch", WindowStateLatch);
    w.Field("CabinVariant", CabinVariant);
    if (rig.scene && rig.scene->camera) w.Field("FocalLength", rig.scene->camera->FocalLength());
    w.EndObject();
}

} // namespace zw
