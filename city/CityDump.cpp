// The city's part of the state dump and of the per-tick trace.
#include "city/tmiasto.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"

namespace zw {

// Writes a "route" object (RoutePos, RouteCount and one object per route point) and a "stops"
// array of the declared stops. Times go through TimeText.
void tmiasto::DumpState(JsonWriter& w) const {
    w.Key("route");
    w.BeginObject();
    w.Field("RoutePos", RoutePos);
    w.Field("RouteCount", RouteCount);
    w.Key("points");
    w.BeginArray();
    // Route points are 1-based. The loop stops at the first index for which RoutePoint returns
    // null, so a RouteCount larger than the stored points writes fewer entries.
    for (int i = 1; i <= RouteCount; ++i) {
        const TRoutePointRec* p = RoutePoint(i);
        if (!p) break;
        w.BeginObject();
        w.Field("StopNo", int(p->StopNo));
        w.Field("Name", p->Name);
        w.Field("IsRequest", p->IsRequest);
        w.Field("Scheduled", TimeText(p->Scheduled));
        w.Field("Arrival", TimeText(p->Arrival));
        w.Field("Departure", TimeText(p->Departure));
        w.Field("GetOff", int(p->GetOff));
        w.Field("GetOn", int(p->GetOn));
        w.Field("loadedGetOff", int(p->loadedGetOff));
        w.Field("loadedGetOn", int(p->loadedGetOn));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();

    w.Key("stops");
    w.BeginArray();
    // Both bounds are checked because StopMax and the vector's size can differ. Slots never
    // declared (gaps left when the list grew) are skipped, so "n" keeps each stop's own number.
    for (int n = 0; n <= StopMax && size_t(n) < Stops.size(); ++n) {
        const TStopRec& s = Stops[size_t(n)];
        if (!s.Declared) continue;
        w.BeginObject();
        w.Field("n", n);
        w.Field("X", s.X);
        w.Field("Y", s.Y);
        w.Field("Radius", s.Radius);
        w.Field("Name", s.Name);
        w.Field("HasPlatform", s.HasPlatform);
        w.Field("PlatformX", s.PlatformX);
        w.Field("PlatformY", s.PlatformY);
        w.Field("PlatformAngle", s.PlatformAngle);
        w.Field("PlatformWidth", s.PlatformWidth);
        w.Field("PlatformDepth", s.PlatformDepth);
        w.EndObject();
    }
    w.EndArray();
}

void tmiasto::TraceSignals(JsonWriter& w) const {
    w.Key("signals");
    w.BeginArray();
    // Signals is indexed from 1 to liczba_syg. One aspect name is written per signal, in that
    // order.
    for (int32_t i = 1; i <= liczba_syg; ++i)
        w.String(SignalAspectName(Signals[size_t(i)].Aspect));
    w.EndArray();
}

} // namespace zw
