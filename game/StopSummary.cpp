// The route summary of the statistics window and the stop service's state
// for --trace and --dump-state.
#include "game/StopService.h"

#include "city/tmiasto.h"
#include "platform/scene/Hud.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"

namespace zw {

std::vector<std::string> StopService::Summary(const std::function<std::string(const char*)>& T,
                                              double fuelLeft) const {
    std::vector<std::string> lines;
    // T translates each label key. Points follow in route order from 1, and the fuel left is the
    // last line.
    lines.push_back(T("RouteSummary") + ":");
    int count = City ? City->RouteCount : 0;
    for (int i = 1; i <= count; ++i) {
        const TRoutePointRec* p = City->RoutePoint(i);
        // A missing route point ends the list, so later points are not listed.
        if (!p) break;
        const TStopRec* s = City->Stop(p->StopNo);
        lines.push_back(T("BusStop") + ": " + std::to_string(i) + ". " + (s ? s->Name : std::string()));
        lines.push_back(T("Time") + ":");
        lines.push_back("   " + T("Scheduled") + ":  " + TimeText(p->Scheduled));
        // Arrival and departure are printed as stored, even for points that were not served.
        lines.push_back("   " + T("Arrived") + ":  " + TimeText(p->Arrival));
        lines.push_back("   " + T("Depart") + ":  " + TimeText(p->Departure));
        lines.push_back(" " + T("Passengers") + ":");
        lines.push_back("   " + T("WantedGetOff") + ":  " + std::to_string(p->GetOff));
        lines.push_back("   " + T("WantedGetOn") + ":  " + std::to_string(p->GetOn));
        lines.push_back(" ---");
    }
    lines.push_back(FloatText(fuelLeft));
    return lines;
}

namespace {
// A missing HUD node reads as an empty string.
const char* TextOf(const HudTextNode* t) {
    return t ? t->Text().c_str() : "";
}
} // namespace

void StopService::TraceFields(JsonWriter& w) const {
    // With no city, RoutePos is written as 0.
    w.Field("RoutePos", City ? City->RoutePos : 0);
    w.Field("Exchanging", Exchanging);
    w.Field("ExchangeTimer", ExchangeTimer);
    w.Field("AutoServe", AutoServe);
    w.Field("OnBoard", unsigned(OnBoard));
    w.Field("OnBoardLive", int(OnBoardLive));
    w.Field("ToGetOff", int(ToGetOff));
    w.Field("ToGetOn", int(ToGetOn));
    w.Field("DemandActive", DemandActive);
    w.Field("RouteFinished", Finished);
    w.Field("przystanek_liczba", TextOf(Texts.przystanek_liczba));
    w.Field("bus_liczba_2", TextOf(Texts.bus_liczba_2));
    w.Field("bus_liczba_1", TextOf(Texts.bus_liczba_1));
}

void StopService::DumpState(JsonWriter& w) const {
    w.Key("service");
    w.BeginObject();
    w.Field("OnBoard", unsigned(OnBoard));
    w.Field("finished", Finished);
    w.Key("points");
    w.BeginArray();
    // Entries start at index 1, one per route point as sized by Start; before Start the array is
    // empty.
    for (size_t i = 1; i < alighted_.size(); ++i) {
        w.BeginObject();
        w.Field("alighted", alighted_[i]);
        w.Field("boarded", boarded_[i]);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

} // namespace zw
