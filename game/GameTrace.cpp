// Seeing inside a run: the frame's trace object (--trace) and the state dump
// at the end of the game (--dump-state). Each subsystem adds one line to
// WriteTraceFields (its TraceFields) and one to WriteDumpState (its DumpState).
#include "game/RunTrace.h"
#include "game/TZwGameForm.h"

#include "shell/ConfigKeys.h"
#include "shell/TZwConfig.h"
#include "shell/TZwEngine.h"
#include "util/JsonWriter.h"
#include "util/Random.h"
#include "util/ZwLog.h"

namespace zw {

namespace {

void WriteSettings(JsonWriter& w, const TSettingsRec& settings) {
    TSettingsRec s = settings; // the key table binds to a record it may change
    w.Key("settings");
    w.BeginObject();
    for (const ConfigKey& k : ConfigKeys(s)) {
        w.Key(k.key);
        switch (k.type) {
        case ConfigKey::Type::Text: w.String(*k.text); break;
        case ConfigKey::Type::Bool: w.Bool(*k.flag); break;
        case ConfigKey::Type::Int: w.Int(*k.number); break;
        }
    }
    w.EndObject();
}

void WriteLauncher(JsonWriter& w, const GameHandOver& h) {
    w.Key("launcher");
    w.BeginObject();
    w.Field("MapFile", h.MapFile);
    w.Field("RouteFile", h.RouteFile);
    w.Field("BusFolder", h.BusFolder);
    w.Field("TextureSet", h.TextureSet);
    w.Field("MusicFolder", h.MusicFolder);
    w.Field("MojNumer", h.MojNumer);
    w.Field("TrafficOn", h.TrafficOn);
    w.Field("DayStart", h.DayStart);
    w.Field("DuskStart", h.DuskStart);
    w.Field("NightStart", h.NightStart);
    w.Field("MouseCentreX", h.MouseCentreX);
    w.Field("MouseCentreY", h.MouseCentreY);
    w.Field("MouseScaleX", h.MouseScaleX);
    w.Field("MouseScaleY", h.MouseScaleY);
    w.Field("NetTimerInterval", h.NetTimerInterval);
    w.Field("Connected", h.Connected);
    w.Field("edFuel", h.FuelText);
    w.EndObject();
}

} // namespace

void TZwGameForm::WriteTraceFields(JsonWriter& w) {
    w.Field("frame", FrameCount);
    w.Field("t", Trace ? Trace->Time() : 0.0);
    w.Field("dt", lastDelta_);
    w.Field("GameTime", GameTime);
    w.Field("Paused", Paused);
    // Subsystems: one line each, e.g. Bus[MojNumer]->TraceFields(w).
    if (const tbusz* own = Bus[size_t(MojNumer)].get()) own->TraceFields(w), own->MotionTraceFields(w);
    Driver.TraceFields(w);
    Stops.TraceFields(w), w.Field("FuelLeft", FuelLeft);
}

void TZwGameForm::WriteDumpState(JsonWriter& w) {
    w.Key("run");
    w.BeginObject();
    w.Field("frames", FrameCount);
    if (FixedFrameTime > 0) w.Field("dt", FixedFrameTime);
    else w.Field("dt", lastDelta_);
    w.Key("seed");
    w.Raw(std::to_string(LastRandomSeed())); // all 64 bits: a JSON number of any size
    w.Field("ended", EndReason.empty() ? "zamykaj" : EndReason);
    w.EndObject();
    if (settings_) WriteSettings(w, *settings_);
    WriteLauncher(w, Launcher);
    // Subsystems: one line each, e.g. Miasto->DumpState(w).
    Driver.DumpState(w);
    if (Miasto) Miasto->DumpState(w);
    Stops.DumpState(w), w.Field("FuelLeft", FuelLeft);
}

void TZwGameForm::TraceFrame(double deltaTime) {
    JsonWriter& w = Trace->BeginFrame(deltaTime);
    WriteTraceFields(w);
    Trace->EndFrame();
}

void TZwGameForm::DumpStateFileNow() {
    try {
        if (Trace) Trace->Flush();
        JsonWriter w;
        w.BeginObject();
        WriteDumpState(w);
        w.EndObject();
        WriteJsonFile(DumpStateFile, w);
    } catch (const std::exception& e) {
        EngineLog().AddException(e, "TZwGameForm.zamykaj");
    }
}

} // namespace zw
