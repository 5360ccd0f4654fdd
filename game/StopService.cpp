// The stop service: route progress, the exchange and the HUD counters.
#include "game/StopService.h"

#include "bus/tbusz.h"
#include "city/tmiasto.h"
#include "city/tobywatele.h"
#include "game/DriverControls.h"
#include "platform/scene/CameraNode.h"
#include "platform/scene/Hud.h"
#include "util/NumText.h"

#include <algorithm>
#include <cmath>

namespace zw {

// A text of "0" keeps the map's fuel. Any other text must parse to a finite number above 0, else
// the map's value is kept and logLine, when given, says why. With a map value of 120 and a tank of
// 200, "abc" gives 120 and "500" is capped to 200.
double StartFuel(const std::string& text, double mapFuel, double tank, std::string* logLine) {
    double fuel = mapFuel;
    if (text != "0") {
        double parsed = NAN;
        try {
            parsed = ParseFloat(text);
        } catch (const std::exception&) {
        }
        if (std::isfinite(parsed) && parsed > 0)
            fuel = parsed;
        else if (logLine)
            *logLine = "Fuel \"" + text + "\" is not a number above 0: the map's allowance (" +
                       FloatText(mapFuel) + ") is used";
    }
    // A non-finite map value becomes 0, and a negative tank caps the result at 0.
    if (!std::isfinite(fuel)) fuel = 0;
    return std::clamp(fuel, 0.0, std::max(0.0, tank));
}

void StopService::Start() {
    OnBoard = 0;
    OnBoardLive = ToGetOff = ToGetOn = 0;
    Exchanging = false;
    ExchangeTimer = 0;
    DemandActive = false;
    DemandClosePending = {};
    int count = City ? std::max(0, City->RouteCount) : 0;
    // Index 0 is unused, so the counters are indexed directly by route position.
    alighted_.assign(size_t(count) + 1, 0);
    boarded_.assign(size_t(count) + 1, 0);
    if (City) City->RoutePos = 1;
    // An empty route has nothing to serve.
    Finished = count == 0;
    // MakeCurrent must run before ShowCounters, because it resolves the point's GetOff that the
    // HUD then shows.
    MakeCurrent();
    ShowCounters();
}

void StopService::PlacePassengers() {
    if (!Passengers || !City || !Passengers->Group) return;
    const TRoutePointRec* p = City->CurrentRoutePoint();
    const TStopRec* s = City->CurrentStop();
    if (!p || !s) return;
    tobywatele& o = *Passengers;
    // A stop with a platform places passengers using the platform's width and depth, turned to its
    // angle; otherwise they are placed around the stop point within its radius.
    if (s->HasPlatform) {
        o.Group->SetPosition(float(-s->PlatformX), 0, float(s->PlatformY));
        o.Group->SetTurnAngle(float(s->PlatformAngle));
        o.RozstawProstokat(s->PlatformWidth, s->PlatformDepth);
    } else {
        o.Group->SetPosition(float(-s->X), 0, float(s->Y));
        o.Radius = s->Radius;
        o.RozstawKolo();
    }
    o.Count = p->GetOn;
    o.Pokaz();
}

void StopService::ConsoleTexts() {
    if (!City) return;
    const TRoutePointRec* p = City->CurrentRoutePoint();
    const TRoutePointRec* next = City->RoutePoint(City->RoutePos + 1);
    if (Texts.wysw_ster_text_4)
        Texts.wysw_ster_text_4->SetText(p ? p->Name + " (" + TimeText(p->Scheduled) + ")" : "");
    if (Texts.wysw_ster_text_3) Texts.wysw_ster_text_3->SetText(next ? next->Name : "******");
}

bool StopService::InZone() const {
    const TStopRec* s = City ? City->CurrentStop() : nullptr;
    if (!s || !Bus) return false;
    double dx = -Bus->PosX - s->X, dy = Bus->PosY - s->Y;
    return dx * dx + dy * dy < s->Radius * s->Radius;
}

int StopService::OpenDoors() const {
    return Doors ? Doors->OpenDoorCount : 0;
}

bool StopService::Full() const {
    // Without a bus the service counts as full, so nobody boards.
    return !Bus || OnBoardLive >= Bus->Capacity;
}

void StopService::DoorService(double gameTime) {
    bool anyOpen = Doors && Doors->AnyDoorOpen;
    TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
    // The exchange begins on the first frame with a door open inside the zone, and the arrival is
    // recorded then. While Exchanging holds, this block does not run again.
    if (anyOpen && !Exchanging && !Finished && p && InZone()) {
        Exchanging = true;
        p->Arrival = gameTime;
        ExchangeTimer = 0;
        ToGetOff = p->GetOff;
        ToGetOn = p->GetOn;
        OnBoardLive = int16_t(OnBoard);
    }
    // Closing every door ends the exchange: the departure is recorded and the route advances,
    // whether or not everyone has moved.
    if (!anyOpen && Exchanging) {
        Exchanging = false;
        ExchangeTimer = 0;
        if (p && !Finished) p->Departure = gameTime;
        n_przystanek();
    }
    // While all doors are shut, the stop camera is placed again each frame at height 7.
    if (!anyOpen) PlaceStopCamera(7);
}

void StopService::ServeByStopping(double gameTime) {
    // A service under way (the doors opened here) is ended by the doors.
    if (!Bus || !AutoServe || Exchanging || Finished) return;
    if (std::fabs(Bus->Naped.Speed) >= 0.001 || !InZone()) return;
    TRoutePointRec* p = City->CurrentRoutePoint();
    if (!p) return;
    // A point served by stopping records arrival and departure at the same moment, so its dwell is
    // 0.
    p->Arrival = p->Departure = gameTime;
    // Nobody moved: the point keeps its own counts.
    ToGetOff = p->GetOff;
    ToGetOn = p->GetOn;
    OnBoardLive = int16_t(OnBoard);
    n_przystanek();
    PlaceStopCamera(3);
}

void StopService::ExchangeStep(double deltaTime) {
    int open = OpenDoors();
    if (!Exchanging || open <= 0) return;
    ExchangeTimer -= deltaTime;
    if (ExchangeTimer < 0) {
        // One passenger moves per interval of 1.5 s divided by the number of open doors, so with
        // two doors open one moves every 0.75 s.
        ExchangeTimer = 1.5 / open;
        int pos = City ? City->RoutePos : 0;
        bool counted = pos >= 1 && size_t(pos) < alighted_.size();
        // Alighting goes before boarding, and only one passenger moves per interval.
        if (ToGetOff >= 1 && OnBoardLive > 0) {
            --ToGetOff, --OnBoardLive;
            if (counted) ++alighted_[size_t(pos)];
        } else if (ToGetOn > 0 && !Full()) {
            --ToGetOn, ++OnBoardLive;
            if (counted) ++boarded_[size_t(pos)];
        }
    }
    SetText(Texts.przystanek_liczba, ToGetOn);
    // A ToGetOff of -2 marks a point served by stopping and shows as X.
    if (ToGetOff == -2)
        SetText(Texts.bus_liczba_2, "X");
    else
        SetText(Texts.bus_liczba_2, ToGetOff);
    SetText(Texts.bus_liczba_1, OnBoardLive);
    if (Bus) Bus->PokazPasazerow(OnBoardLive);
    if (PassengersOn && Passengers) {
        Passengers->Count = ToGetOn;
        Passengers->Pokaz();
    }
}

void StopService::n_przystanek() {
    TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
    if (!p || Finished) return;
    // The leftovers are written back to the point, and the report reads its left_waiting from
    // here.
    p->GetOff = ToGetOff;
    p->GetOn = ToGetOn;
    OnBoard = uint16_t(std::max<int>(0, OnBoardLive));
    if (City->RoutePos < City->RouteCount) {
        ++City->RoutePos;
        ConsoleTexts();
        if (PassengersOn) PlacePassengers();
        MakeCurrent();
    } else {
        // The last point is closed: its leftovers and times stay as recorded.
        Finished = true;
        AutoServe = false;
    }
    ShowCounters();
}

void StopService::MakeCurrent() {
    AutoServe = false;
    TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
    if (!p || Finished) return;
    // GetOff -1 means everyone aboard gets off; -2 marks a point served by stopping and is kept as
    // it is. Any other value is clamped to 0..OnBoard, so 12 with 8 aboard becomes 8.
    if (p->GetOff == -1)
        p->GetOff = int16_t(OnBoard);
    else if (p->GetOff == -2)
        AutoServe = true;
    else
        p->GetOff = int16_t(std::clamp<int>(p->GetOff, 0, OnBoard));
}

void StopService::ShowCounters() {
    const TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
    bool x = AutoServe || (p && p->GetOff == -2);
    if (x) {
        SetText(Texts.przystanek_liczba, "X");
        SetText(Texts.bus_liczba_2, "X");
    } else {
        SetText(Texts.przystanek_liczba, p ? p->GetOn : 0);
        SetText(Texts.bus_liczba_2, p ? p->GetOff : 0);
    }
    SetText(Texts.bus_liczba_1, OnBoard);
}

void StopService::EverybodyOff() {
    if (Finished) return;
    if (!Exchanging) {
        // Those waiting here stay counted for this point, not the last one's.
        const TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
        ToGetOn = p ? std::max<int16_t>(p->GetOn, 0) : 0;
    }
    // Everyone aboard is set to get off and the exchange starts at once, without checking the
    // stop's zone.
    ToGetOff = int16_t(OnBoard);
    OnBoardLive = int16_t(OnBoard);
    Exchanging = true;
    if (Bus) Bus->BrakeLights = true;
}

void StopService::SetText(HudTextNode* t, int v) {
    if (t) t->SetText(std::to_string(v)); // short: no allocation
}

void StopService::SetText(HudTextNode* t, const char* v) {
    if (t) t->SetText(v);
}

// GLCamera4 is moved under srsw when it has another parent, then placed above the current stop,
// aimed at the bus body.
void StopService::PlaceStopCamera(float y) {
    const TStopRec* s = City ? City->CurrentStop() : nullptr;
    if (!GLCamera4 || !s) return;
    if (srsw && GLCamera4->Parent() != srsw) GLCamera4->MoveTo(srsw);
    GLCamera4->SetPosition(float(-s->X), y, float(s->Y));
    if (Bus && Bus->BodyNode) GLCamera4->SetTarget(Bus->BodyNode);
}

} // namespace zw
