/*
 * Runs the autopilot in a closed loop against a bus kept in plain public fields. Start hands the
 * lane map and the route zones to the pilot. Run then alternates Frame, which applies the held
 * actions to the bus, the doors and the stop service, with Step, which reads a View of the result
 * and returns the next held set. Every per-point result (arrival, departure, alighted, boarded) is
 * written on the WorldPoint at routePos - 1, so routePos is 1-based and only ever grows. Tests
 * fill lanes and route before Start and read the bus fields and route results afterwards.
 */
#pragma once
// A synthetic world for the autopilot: lanes read from text, a route, and a
// small bus that answers the held actions the way the controls, the drive
// train and the stop service do (throttle ramp, brake, steering rate, doors
// that open only at a standstill, one passenger a door-time, the route
// advancing when the doors close after an exchange).
#include "game/Autopilot.h"
#include "game/DriverControls.h"
#include "platform/format/LineReader.h"
#include "traffic/ttory.h"

#include <cmath>
#include <string>
#include <vector>

namespace zw::test {

// One route point: the zone handed to the pilot, the passengers to leave and join there, and what
// the run recorded. arrival and departure stay -1 until the point is served. A getOff of -1 on a
// later point becomes the whole load when the route reaches it.
struct WorldPoint {
    AutopilotPoint zone;
    int getOff = 0, getOn = 0;
    double arrival = -1, departure = -1;
    int alighted = 0, boarded = 0;
};

// Bus frame of a lane point.
inline void LaneToBus(double p, double q, double& x, double& y) {
    // Mirrors both axes about (15, -15): lane point (0, 0) maps to (15, -15), and (15, -15) maps
    // to (0, 0).
    x = 15 - p, y = -15 - q;
}

class AutopilotWorld {
  public:
    // Reads the lanes from the given text; route starts empty and the bus starts at rest with the
    // engine off.
    explicit AutopilotWorld(const std::string& laneText) {
        LineReader in(laneText, "Maps\\test.vt1");
        lanes.Read(in);
    }
    ttory lanes;
    std::vector<WorldPoint> route;
    Autopilot pilot;
    // The bus.
    double x = 0, y = 0, heading = 0, speed = 0, steer = 0, throttle = 0, brake = 0, time = 0;
    bool engineOn = false, neutralHeld = false, doorsOpen = false, everOpened = false;
    int gear = 0, savedGear = 0, onBoard = 0, capacity = 80, routePos = 1;
    // Time at which open doors finish closing, or -1 while no close is pending.
    double closeAt = -1;
    // The stop service.
    bool exchanging = false;
    // Passengers still to move in the current exchange; copied from the point when it starts and
    // counted down one at a time by Service.
    int toGetOff = 0, toGetOn = 0;
    // Starts at 0, so the first passenger moves on the first exchange frame; after that it is
    // reset to 0.75 s per passenger.
    double exchangeTimer = 0;
    std::vector<int> doorOpenedAt; // route point where the doors opened
    double maxOffPath = 0;

    // Must run after route is filled, because the pilot gets the zones as they are now and Prepare
    // caps the first point's leavers at the current load.
    void Start() {
        std::vector<AutopilotPoint> pts;
        for (const WorldPoint& p : route)
            pts.push_back(p.zone);
        pilot.SetRoad(lanes);
        pilot.SetRoute(pts);
        Prepare();
    }

    // Strict test, so a bus exactly on the circle's edge is outside the zone.
    bool InZone(const AutopilotPoint& z) const {
        return (x - z.x) * (x - z.x) + (y - z.y) * (y - z.y) < z.radius * z.radius;
    }

    AutopilotView View() const {
        AutopilotView v;
        v.posX = x, v.posY = y, v.heading = heading, v.speed = speed, v.steer = steer;
        v.engineOn = engineOn, v.gear = gear;
        v.routePos = routePos, v.routeCount = int(route.size());
        v.anyDoorOpen = doorsOpen, v.exchanging = exchanging;
        v.toGetOff = toGetOff, v.toGetOn = toGetOn, v.onBoard = onBoard, v.capacity = capacity;
        // The current point's recorded departure: -1 until it is served, 0 for an empty route.
        v.departure = route.empty() ? 0 : route[size_t(routePos - 1)].departure;
        return v;
    }

    // Runs until the autopilot ends the game or the time is up; true when it ended.
    bool Run(double dt, double seconds) {
        // The first frame applies whatever the pilot holds before any Step, so each Step sees the
        // state produced by the keys it returned one frame earlier.
        const ActionSet* keys = &pilot.Held();
        // Starts all released, so a key already held at the start counts as pressed in the first
        // frame.
        ActionSet previous{};
        for (double t = 0; t < seconds; t += dt) {
            Frame(*keys, previous, dt);
            previous = *keys;
            keys = &pilot.Step(View(), dt);
            // Checked after every step; otherwise the loop stops once t reaches seconds, about
            // seconds / dt frames (e.g. 200 for dt 0.05 over 10 s).
            if (pilot.WantsEnd()) return true;
        }
        return false;
    }

  private:
    void Prepare() {
        // Only the first point is capped here; later points are capped by Next when the route
        // reaches them.
        if (route.empty()) return;
        WorldPoint& p = route[0];
        if (p.getOff > onBoard) p.getOff = onBoard;
    }

    void Frame(const ActionSet& k, const ActionSet& prev, double dt) {
        time += dt;
        // True only on the frame a key goes from released to held, so a held GearUp or AllDoors
        // acts once.
        auto pressed = [&](int a) { return k[size_t(a)] && !prev[size_t(a)]; };
        if (k[act::Engine]) engineOn = true;
        // GearUp toggles: the first press saves the gear and drops to 0, the next restores saved +
        // 1; from gear 0, two presses give gear 1.
        if (pressed(act::GearUp)) {
            if (neutralHeld)
                gear = short(savedGear + 1), neutralHeld = false;
            else
                savedGear = gear, gear = 0, neutralHeld = true;
        }
        // Throttle ramps by dt per frame to at most 1, full after about 1 s held, and never rises
        // while the doors are open.
        if (k[act::Accelerator] && !doorsOpen) throttle = std::min(1.0, throttle + dt);
        brake = 0;
        // Braking first bleeds throttle at the same dt rate; only once throttle is at or below 0
        // does it clear it and apply brake 1.
        if (k[act::Brake]) {
            if (throttle > 0)
                throttle -= dt;
            else
                throttle = 0, brake = 1;
        }
        // Without the accelerator, throttle decays by 5% per frame, so the decay per second
        // depends on dt.
        if (!k[act::Accelerator]) throttle *= 0.95;
        // Open doors force a brake above 1, which also keeps the creep on the next lines from
        // moving the bus.
        if (doorsOpen) brake = 1.01;
        // Steering moves 6 units per second, twice as fast when heading back toward centre, and
        // stays within ±10.
        double rate = dt * 6;
        if (k[act::SteerLeft] && steer > -10) steer -= rate * (steer > 0 ? 2 : 1);
        if (k[act::SteerRight] && steer < 10) steer += rate * (steer < 0 ? 2 : 1);
        steer = std::clamp(steer, -10.0, 10.0);
        // With both keys released, a residual under 0.7 snaps to centre.
        if (!k[act::SteerLeft] && !k[act::SteerRight] && std::fabs(steer) < 0.7) steer = 0;
        // Drive train and single-track motion.
        double a = (engineOn && gear > 0 ? throttle * 1.5 : 0) - (speed > 0 ? brake * 2 + 0.08 : 0);
        speed = std::max(0.0, speed + a * dt);
        // A crawl under 0.1 with any brake snaps to exactly 0, which Doors and the
        // stop-by-stopping check need.
        if (speed < 0.1 && brake > 0) speed = 0;
        // Engine on, in gear and unbraked, the bus never drops below 0.1, so it creeps forward
        // unless the brake is held.
        if (engineOn && brake == 0 && gear >= 1 && speed <= 0.1) speed = 0.1;
        // One steer unit is 5 degrees of wheel angle, so full lock 10 is 50 degrees; heading then
        // turns at tan(angle) * speed / 6.
        double delta = steer * 5 * 3.14159265358979 / 180;
        heading += dt * std::tan(delta) * speed / 6;
        x += std::cos(heading) * speed * dt, y += std::sin(heading) * speed * dt;
        // Doors and the service run after the motion, so they see this frame's speed.
        Doors(pressed(act::AllDoors), dt);
        Service(dt);
    }

    void Doors(bool press, double) {
        // Doors act only at a standstill: a press on closed doors opens them and logs the route
        // point, and a press on open doors schedules the close 0.5 s later.
        if (press && speed == 0) {
            if (doorsOpen && closeAt < 0)
                closeAt = time + 0.5;
            else if (!doorsOpen) {
                doorsOpen = everOpened = true;
                doorOpenedAt.push_back(routePos);
            }
        }
        if (doorsOpen && closeAt >= 0 && time >= closeAt) doorsOpen = false, closeAt = -1;
    }

    // Writes the current toGetOff and toGetOn back onto the point being left and moves to the next
    // point. At the last point nothing changes and routePos stays.
    void Next() {
        WorldPoint& p = route[size_t(routePos - 1)];
        if (routePos < int(route.size())) {
            p.getOff = toGetOff, p.getOn = toGetOn;
            ++routePos;
            WorldPoint& n = route[size_t(routePos - 1)];
            // -1 means everyone on board leaves there; any other count is capped at the load.
            n.getOff = n.getOff == -1 ? onBoard : std::min(n.getOff, onBoard);
        }
    }

    void Service(double dt) {
        if (route.empty()) return;
        WorldPoint& p = route[size_t(routePos - 1)];
        // A point served by stopping is done on the first frame the bus stands inside its zone:
        // arrival equals departure and the route advances with no exchange.
        if (p.zone.servedByStopping && speed < 0.001 && InZone(p.zone) && p.arrival < 0) {
            p.arrival = p.departure = time;
            Next();
            return;
        }
        // Otherwise, opening the doors inside the zone starts an exchange and stamps the arrival
        // time.
        if (doorsOpen && InZone(p.zone) && !exchanging) {
            exchanging = true, p.arrival = time, exchangeTimer = 0;
            toGetOff = p.getOff, toGetOn = p.getOn;
        }
        if (exchanging && doorsOpen) {
            exchangeTimer -= dt;
            // Leavers go first, then boarders while there is room, one about every 0.75 s; e.g. 2
            // off and 1 on move at about 0, 0.75 and 1.5 s.
            if (exchangeTimer < 0) {
                exchangeTimer = 0.75;
                if (toGetOff >= 1)
                    --toGetOff, --onBoard, ++p.alighted;
                else if (toGetOn > 0 && onBoard < capacity)
                    --toGetOn, ++onBoard, ++p.boarded;
            }
        }
        // Closing the doors ends the exchange even with passengers left; their counts go back onto
        // the point through Next.
        if (exchanging && !doorsOpen) {
            exchanging = false, p.departure = time;
            Next();
        }
    }
};

} // namespace zw::test
