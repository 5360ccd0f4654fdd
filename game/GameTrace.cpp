// Seeing inside a run: the frame's trace object (--trace) and the state dump
// at the end of the game (--dump-state). Each subsystem adds one line to
// WriteTraceFields (its TraceFields) and one to WriteDumpState (its DumpState).
#include "game/RunTrace.h"
#include "game/TZwGameForm.h"

#include "boards/TWyswietlacze.h"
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
        case ConfigKey::Type::Text:
            w.String(*k.text);
            break;
        case ConfigKey::Type::Bool:
            w.Bool(*k.flag);
            break;
        case ConfigKey::Type::Int:
            w.Int(*k.number);
            break;
        }
    }
    w.EndObject();
}

// The board texts Start handed to the board generator: edLinia and the
// five directions.
void WriteBoardTexts(JsonWriter& w, const RouteBoardTexts& t) {
    w.Field("edLinia", t.LineNumber);
    w.Key("Kierunki");
    w.BeginArray();
    for (const TKierunek& k : t.Kierunki) {
        w.BeginObject();
        w.Field("Linia1", k.Linia1);
        w.Field("Linia2", k.Linia2);
        w.Field("Rodzaj", int(k.Rodzaj));
        w.Key("Punkty");
        w.BeginArray();
        for (const std::string& p : k.Punkty)
            w.String(p);
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

void WriteLauncher(JsonWriter& w, const GameHandOver& h, const TWyswietlacze* boards) {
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
    if (boards) WriteBoardTexts(w, boards->Teksty);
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
    if (const tbusz* own = Bus[size_t(MojNumer)].get()) own->MotionTraceFields(w), own->TraceFields(w);
    Driver.TraceFields(w);
    Stops.TraceFields(w);
    TracePlayerParts(w);
    if (Miasto) Miasto->TraceSignals(w);
    if (Traffic && Launcher.TrafficOn) Traffic->TraceFields(w);
}

void TZwGameForm::WriteDumpState(JsonWriter& w) {
    w.Key("run");
    w.BeginObject();
    w.Field("frames", FrameCount);
    if (FixedFrameTime > 0)
        w.Field("dt", FixedFrameTime);
    else
        w.Field("dt", lastDelta_);
    w.Key("seed");
    w.Raw(std::to_string(LastRandomSeed())); // all 64 bits: a JSON number of any size
    w.Field("ended", EndReason.empty() ? "zamykaj" : EndReason);
    w.EndObject();
    if (settings_) WriteSettings(w, *settings_);
    WriteLauncher(w, Launcher, Wyswietlacze);
    // Subsystems: one line each, e.g. Miasto->DumpState(w).
    if (const tbusz* own = Bus[size_t(MojNumer)].get()) own->DumpState(w);
    Driver.DumpState(w);
    DumpPlayerParts(w);
    if (Miasto) Miasto->DumpState(w);
    Stops.DumpState(w);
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
