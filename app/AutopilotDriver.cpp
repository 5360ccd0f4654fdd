/*
 * Each AfterStep, once the game is ready and not paused, builds the pilot once from the running
 * game (route points, bus figures, settings and lanes), then hands it a fresh view of the bus and
 * stops and gets back the set of actions to hold. PostKeys turns those actions into key codes
 * through the game's Klawisze table and posts only changes of key state to the message loop,
 * remembering them in down_. When the pilot asks to end, EndGame releases every key, logs, sets
 * EndReason and either posts Escape or closes the viewer; ended_ then stops all later steps.
 */
#include "app/AutopilotDriver.h"

#include "bus/tbusz.h"
#include "game/TZwGameForm.h"
#include "platform/window/InputEvent.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/VirtualKeys.h"
#include "shell/TSettingsRec.h"
#include "shell/TZwEngine.h"
#include "traffic/ttory.h"
#include "util/Paths.h"
#include "util/ZwLog.h"

namespace zw {

namespace {

// Read through the global Engine's Config on every call, so a setting changed at run time is seen
// on the next read.
const TSettingsRec& Settings() {
    return Engine->Config->Settings;
}

} // namespace

bool AutopilotDriver::Ready() const {
    const TZwGameForm& g = game_;
    // Build and View dereference Miasto and the player's bus without checks, so they run only
    // after this returns true: the number must lie in 1..kMaxBuses and that bus slot must be
    // non-null.
    return !g.Ended && g.GLCadencer1.Enabled() && !g.Loading() && g.Miasto && g.MojNumer >= 1 &&
           g.MojNumer <= kMaxBuses && g.Bus[size_t(g.MojNumer)];
}

// What a driver knows before setting off: the route and its stops, the bus,
// the settings and the lanes of the map (read here also when traffic is off).
void AutopilotDriver::Build() {
    built_ = true;
    TZwGameForm& g = game_;
    const tmiasto& city = *g.Miasto;
    std::vector<AutopilotPoint> points;
    for (int i = 1; i <= city.RouteCount; ++i) {
        AutopilotPoint p;
        if (const TRoutePointRec* r = city.RoutePoint(i)) {
            // A point counts as served by stopping only when its record's loadedGetOff is -2.
            p.servedByStopping = r->loadedGetOff == -2;
            p.request = r->IsRequest;
            if (const TStopRec* s = city.Stop(r->StopNo)) {
                // X is taken negated. A point with no route record or no stop is still pushed, so
                // the list keeps one entry per route point 1..RouteCount.
                p.x = -s->X, p.y = s->Y, p.radius = s->Radius, p.hasStop = true;
            }
        }
        points.push_back(p);
    }
    pilot_.SetRoute(std::move(points));
    const tbusz& bus = *g.Bus[size_t(g.MojNumer)];
    // Non-positive bus values fall back to fixed figures; braking is force over mass, e.g. 30000 /
    // 15000 gives 2.
    pilot_.bus.wheelbase = bus.Wheelbase > 0 ? bus.Wheelbase : 6;
    pilot_.bus.steerRatio = bus.SteerRatio > 0 ? bus.SteerRatio : 5;
    pilot_.bus.brakeDecel = bus.Naped.Mass > 0 ? bus.Naped.BrakeForce / bus.Naped.Mass : 2;
    pilot_.bus.autoShift = bus.Naped.AutoShift;
    pilot_.settings.accPedalSens = Settings().Game.AccPedalSens;
    pilot_.settings.steeringWheelSens = Settings().Game.SteeringWheelSens;
    const std::string& map = g.Launcher.MapFile;
    // The map name loses its last four characters before ".vt1" is added, e.g. "town.map" gives
    // Maps\town.vt1; names shorter than four are kept whole.
    std::string lanesFile =
        AppPath("Maps\\" + (map.size() >= 4 ? map.substr(0, map.size() - 4) : map) + ".vt1");
    ttory lanes;
    // A missing or unreadable file leaves the lanes empty; that is only logged, and SetRoad still
    // gets them.
    if (FileExists(lanesFile)) lanes.WczytajTory(lanesFile);
    if (lanes.Empty()) EngineLog().Add("Autopilot: the map has no lanes to drive along (" + lanesFile + ")");
    pilot_.SetRoad(lanes);
    EngineLog().Add("Autopilot: drives route of " + std::to_string(city.RouteCount) + " points");
}

AutopilotView AutopilotDriver::View() const {
    const TZwGameForm& g = game_;
    const tbusz& bus = *g.Bus[size_t(g.MojNumer)];
    const tmiasto& city = *g.Miasto;
    AutopilotView v;
    v.posX = bus.PosX, v.posY = bus.PosY, v.heading = bus.RearAxlePt.angle;
    v.speed = bus.Naped.Speed, v.steer = bus.Steer;
    v.engineOn = bus.Naped.EngineOn, v.gear = bus.Naped.Gear;
    v.routePos = city.RoutePos, v.routeCount = city.RouteCount;
    v.anyDoorOpen = g.Driver.AnyDoorOpen;
    v.capacity = bus.Capacity;
    v.exchanging = g.Stops.Exchanging;
    v.toGetOff = g.Stops.ToGetOff, v.toGetOn = g.Stops.ToGetOn;
    // During an exchange the live count is shown, otherwise the settled one.
    v.onBoard = g.Stops.Exchanging ? g.Stops.OnBoardLive : g.Stops.OnBoard;
    // Without a current route point, departure keeps the view's default.
    if (const TRoutePointRec* p = city.CurrentRoutePoint()) v.departure = p->Departure;
    return v;
}

void AutopilotDriver::PostKeys(const ActionSet& held) {
    std::array<bool, 256> want{};
    for (int a = 1; a <= kKeyActions; ++a) {
        // Action numbers run 1..kKeyActions; a code outside 1..255 is never held.
        int code = game_.Controls.Klawisze[size_t(a)];
        // Wheel notches (134, 135) cannot be held.
        if (held[size_t(a)] && code > 0 && code < 256 && code != 134 && code != 135)
            want[size_t(code)] = true;
    }
    // Only differences from down_ are posted, so a held key gets one KeyDown and one KeyUp when
    // released, not an event per pass.
    for (int c = 1; c < 256; ++c) {
        if (want[size_t(c)] == down_[size_t(c)]) continue;
        InputEvent e;
        e.kind = want[size_t(c)] ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = c;
        loop_.Post(e);
        down_[size_t(c)] = want[size_t(c)];
    }
}

// The exit key when it may end the game, otherwise the viewer's close.
void AutopilotDriver::EndGame() {
    // Set first so AfterStep returns at once from now on; the empty set then releases every key
    // still held.
    ended_ = true;
    PostKeys(ActionSet{});
    EngineLog().Add(pilot_.EndMessage());
    game_.EndReason = "autopilot";
    if (Settings().Game.EscKeyExit) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = vk::Escape;
        loop_.Post(e);
    } else {
        game_.GLFullScreenViewer1Close();
    }
}

void AutopilotDriver::AfterStep(double dt) {
    if (ended_ || !Ready() || game_.Paused) return;
    // Built lazily on the first ready pass, since the city and bus exist only once loading is
    // done.
    if (!built_) Build();
    const ActionSet& held = pilot_.Step(View(), dt);
    if (pilot_.WantsEnd())
        EndGame();
    else
        PostKeys(held);
}

} // namespace zw
