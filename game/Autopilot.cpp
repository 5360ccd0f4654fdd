/*
 * Drives the bus along its route with no player: Step is called once per frame with an
 * AutopilotView and returns the actions to hold for that frame. A phase machine starts the engine
 * and engages a forward gear, then in Drive uses Plan to build a polyline of lane samples from the
 * bus to the current route point's stop, which FollowPath steers and brakes along. Near the goal,
 * Serve stands still, works the doors and waits for the route to advance. Plan reads the tables
 * SetRoad fills; without them it finds no segment and the run ends. StuckCheck ends the run when
 * nothing progresses for kStuckSeconds, after one replanning attempt.
 */
#include "game/Autopilot.h"

#include "game/DriverControls.h"
#include "traffic/ttory.h"
#include "util/NumText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zw {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Removes whole turns until the angle lies in [-pi, pi]; for example 4 rad becomes 4 - 2pi, about
// -2.28.
double WrapAngle(double a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}

std::string Metres(double v) {
    return FixedText(v, 1);
}

} // namespace

const char* AutopilotPhaseName(Autopilot::Phase p) {
    // p is used directly as the index, so this order must match the order of the Phase
    // enumerators.
    static const char* names[] = {"start",   "engine",   "gear",    "drive",   "stopping",
                                  "opening", "exchange", "closing", "leaving", "done"};
    return names[static_cast<int>(p)];
}

// segs_, sx_ and sy_ are indexed by segment number from 1, with slot 0 unused; sample i of segment
// s sits at s*(kSamples+1)+i for i in 0..kSamples. out_ lists, per node, the segments leaving it;
// segments whose From node is out of range are left out.
void Autopilot::SetRoad(const ttory& lanes) {
    int n = lanes.SegmentCount;
    segs_.assign(size_t(n) + 1, RoadSeg{0, 0, 0, 0});
    sx_.assign(size_t(n + 1) * (kSamples + 1), 0);
    sy_.assign(sx_.size(), 0);
    out_.assign(size_t(lanes.NodeCount) + 1, {});
    for (int s = 1; s <= n; ++s) {
        const TorySegment& ts = lanes.Segments[size_t(s)];
        segs_[size_t(s)] = RoadSeg{ts.From, ts.To, ts.Length, ts.SpeedLimit};
        for (int i = 0; i <= kSamples; ++i) {
            LanePoint p = lanes.Punkt(s, double(i) / kSamples);
            // The lane point's p and q are mapped as x = 15 - p, y = -15 - q, so that the samples
            // compare directly with posX/posY and the route points' coordinates.
            sx_[size_t(s * (kSamples + 1) + i)] = 15 - p.p;
            sy_[size_t(s * (kSamples + 1) + i)] = -15 - p.q;
        }
        if (ts.From >= 1 && ts.From <= lanes.NodeCount) out_[size_t(ts.From)].push_back(s);
    }
    // The search buffers are sized once per road here, so Plan only refills them.
    dist_.assign(out_.size(), kInf);
    via_.assign(out_.size(), 0);
    settled_.assign(out_.size(), 0);
    path_.resize(kMaxPath);
}

void Autopilot::SetRoute(std::vector<AutopilotPoint> points) {
    points_ = std::move(points);
}

// routePos counts from 1; 0, a negative value or one past the end gives null.
const AutopilotPoint* Autopilot::Current(const AutopilotView& v) const {
    if (v.routePos < 1 || v.routePos > int(points_.size())) return nullptr;
    return &points_[size_t(v.routePos - 1)];
}

bool Autopilot::InZone(const AutopilotView& v, const AutopilotPoint& p, double margin) const {
    // The margin shrinks the zone: a radius of 3 with margin 1.5 needs the bus within 1.5 of the
    // centre. There is no zone without a stop or when the shrunk radius is not positive.
    double dx = v.posX - p.x, dy = v.posY - p.y, r = p.radius - margin;
    return p.hasStop && r > 0 && dx * dx + dy * dy < r * r;
}

void Autopilot::Press(int action) {
    // The action is set only when it was not held in the previous frame, so calling Press every
    // frame gives held, released, held: each a fresh press rather than one long hold.
    held_[size_t(action)] = !last_[size_t(action)];
}

void Autopilot::End(const std::string& message) {
    wantsEnd_ = true;
    endMessage_ = message;
    phase_ = Phase::Done;
    held_.fill(false);
}

// The path: from the lane sample nearest the bus that points its way, along
// the shortest chain of segments, to the lane sample nearest the stop's centre.
bool Autopilot::Plan(const AutopilotView& v) {
    pathCount_ = 0;
    nearest_ = 0;
    // plannedFor_ is set even when planning fails, so Drive does not replan every frame for the
    // same point.
    plannedFor_ = v.routePos;
    bestRemaining_ = kInf;
    const AutopilotPoint* p = Current(v);
    // segs_ has the unused slot 0, so nseg is the segment count, and it is -1 before SetRoad.
    int nseg = int(segs_.size()) - 1;
    if (!p || !p->hasStop || nseg < 1) return false;
    int startSeg = 0, startI = 0, goalSeg = 0, goalI = 0;
    double startBest = kInf, goalBest = kInf;
    // Start candidates are samples whose step to the next sample points within 60 degrees of the
    // heading (cosine at least 0.5); goal candidates ignore direction and include each segment's
    // last sample.
    double hx = std::cos(v.heading), hy = std::sin(v.heading);
    for (int s = 1; s <= nseg; ++s) {
        for (int i = 0; i <= kSamples; ++i) {
            size_t k = size_t(s * (kSamples + 1) + i);
            double gx = sx_[k] - p->x, gy = sy_[k] - p->y;
            double g = gx * gx + gy * gy;
            if (g < goalBest) goalBest = g, goalSeg = s, goalI = i;
            if (i == kSamples) continue;
            double tx = sx_[k + 1] - sx_[k], ty = sy_[k + 1] - sy_[k];
            double tl = std::hypot(tx, ty);
            if (tl <= 0 || (tx * hx + ty * hy) / tl < 0.5) continue; // not our way
            double bx = sx_[k] - v.posX, by = sy_[k] - v.posY;
            double b = bx * bx + by * by;
            if (b < startBest) startBest = b, startSeg = s, startI = i;
        }
    }
    if (!startSeg || !goalSeg) return false;
    // The path begins at the bus itself, with distance 0 and the start segment's limit.
    path_[0] = PathPoint{v.posX, v.posY, 0, segs_[size_t(startSeg)].limit};
    pathCount_ = 1;
    // A goal ahead on the start segment needs no search; a goal behind the start on that segment
    // goes through the search, around and back to that segment.
    if (startSeg == goalSeg && startI < goalI) {
        AddSegmentPoints(startSeg, startI + 1, goalI);
        return true;
    }
    // Shortest chain of segments from the start segment's end to the goal's start.
    std::fill(dist_.begin(), dist_.end(), kInf);
    std::fill(via_.begin(), via_.end(), 0);
    std::fill(settled_.begin(), settled_.end(), char(0));
    int from = segs_[size_t(startSeg)].to, to = segs_[size_t(goalSeg)].from;
    if (from < 1 || from >= int(dist_.size()) || to < 1 || to >= int(dist_.size())) return false;
    dist_[size_t(from)] = 0;
    // Dijkstra by linear scan: each round settles the unsettled node with the least distance, and
    // stops at the goal node or when nothing reachable is left. When the start segment ends where
    // the goal segment begins, that node is settled first and the chain stays empty.
    for (;;) {
        int u = 0;
        double du = kInf;
        for (size_t n = 1; n < dist_.size(); ++n)
            if (!settled_[n] && dist_[n] < du) du = dist_[n], u = int(n);
        if (!u) break;
        settled_[size_t(u)] = 1;
        if (u == to) break;
        for (int s : out_[size_t(u)]) {
            int w = segs_[size_t(s)].to;
            if (w < 1 || w >= int(dist_.size())) continue;
            double d = du + segs_[size_t(s)].length;
            if (d < dist_[size_t(w)]) dist_[size_t(w)] = d, via_[size_t(w)] = s;
        }
    }
    if (!settled_[size_t(to)]) return false;
    // Walk back from the goal's start node to the start segment's end node.
    int chain[512];
    int count = 0;
    for (int n = to; n != from && count < 512;) {
        int s = via_[size_t(n)];
        if (!s) return false;
        chain[count++] = s;
        // via_ holds the segment that reached each node, so following it backwards gives the chain
        // goal-first; it is added in reverse below.
        n = segs_[size_t(s)].from;
    }
    // Chain segments start at sample 1, since sample 0 is the node where the previous segment's
    // last sample already lies.
    AddSegmentPoints(startSeg, startI + 1, kSamples);
    for (int c = count - 1; c >= 0; --c)
        AddSegmentPoints(chain[c], 1, kSamples);
    AddSegmentPoints(goalSeg, 1, goalI);
    return true;
}

void Autopilot::AddSegmentPoints(int seg, int first, int last) {
    // Each point's s is the running path length; points past kMaxPath are dropped without notice.
    // pathCount_ must be at least 1, as the previous point is read.
    for (int i = first; i <= last && pathCount_ < kMaxPath; ++i) {
        size_t k = size_t(seg * (kSamples + 1) + i);
        const PathPoint& prev = path_[size_t(pathCount_ - 1)];
        double d = std::hypot(sx_[k] - prev.x, sy_[k] - prev.y);
        path_[size_t(pathCount_++)] = PathPoint{sx_[k], sy_[k], prev.s + d, segs_[size_t(seg)].limit};
    }
}

const ActionSet& Autopilot::Step(const AutopilotView& v, double dt) {
    // last_ keeps the previous frame's actions for Press; held_ starts empty so only what this
    // frame sets is held.
    last_ = held_;
    held_.fill(false);
    if (phase_ == Phase::Done) return held_;
    phaseTime_ += dt;
    Phase before = phase_;
    switch (phase_) {
    case Phase::Start:
        if (settings.accPedalSens <= 0 || settings.steeringWheelSens <= 0) {
            End("Autopilot: the accelerator and steering sensitivities must be above 0 to drive; it stops");
            return held_;
        }
        if (v.routeCount < 1 || points_.empty()) {
            End("Autopilot: the route has no points; it stops");
            return held_;
        }
        phase_ = Phase::Engine;
        // The fallthroughs let several phases finish in one frame when their conditions already
        // hold, such as an engine already running going straight to Gear.
        [[fallthrough]];
    case Phase::Engine:
        held_[act::Brake] = true;
        if (!v.engineOn) {
            held_[act::Engine] = true;
            break;
        }
        phase_ = Phase::Gear;
        [[fallthrough]];
    case Phase::Gear:
        held_[act::Brake] = true;
        if (v.gear >= 1) {
            phase_ = Phase::Drive;
            break;
        }
        if (gearPresses_ >= 8) {
            End("Autopilot: no forward gear could be engaged; it stops");
            return held_;
        }
        // Only frames where GearUp was not held before count as presses; after 8 of them without
        // gear 1 or above the run ends.
        if (!last_[act::GearUp]) ++gearPresses_;
        Press(act::GearUp);
        break;
    case Phase::Drive:
        if (plannedFor_ != v.routePos && !Plan(v)) {
            End("Autopilot: no way along the lanes to route point " + std::to_string(v.routePos) +
                "; it stops");
            return held_;
        }
        FollowPath(v, dt);
        break;
    case Phase::Stopping:
    case Phase::Opening:
    case Phase::Exchange:
    case Phase::Closing:
    case Phase::Leaving:
        Serve(v);
        break;
    case Phase::Done:
        break;
    }
    // Phase timers in Serve count from entering the phase because phaseTime_ restarts on every
    // change.
    if (phase_ != before) phaseTime_ = 0;
    StuckCheck(v, dt);
    return held_;
}

void Autopilot::FollowPath(const AutopilotView& v, double dt) {
    if (pathCount_ < 1) return;
    // The nearest path point, searched forward from the last one.
    int last = pathCount_ - 1;
    double best = kInf;
    // The search window runs at most 80 points ahead of the last nearest point, so nearest_ never
    // moves back and cannot jump to a later part of a path that passes close to itself.
    int from = nearest_, to = std::min(last, nearest_ + 80);
    for (int i = from; i <= to; ++i) {
        double d = std::hypot(path_[size_t(i)].x - v.posX, path_[size_t(i)].y - v.posY);
        if (d < best) best = d, nearest_ = i;
    }
    const PathPoint& n = path_[size_t(nearest_)];
    int a = nearest_ < last ? nearest_ : std::max(0, nearest_ - 1);
    double ux = path_[size_t(a + 1 <= last ? a + 1 : a)].x - path_[size_t(a)].x;
    double uy = path_[size_t(a + 1 <= last ? a + 1 : a)].y - path_[size_t(a)].y;
    double ul = std::hypot(ux, uy);
    // along projects the bus's offset onto the piece from point a; with the path's end at s 50,
    // the nearest point at s 30 and along 2, remaining_ is 18.
    double along = ul > 0 ? ((v.posX - n.x) * ux + (v.posY - n.y) * uy) / ul : 0;
    remaining_ = path_[size_t(last)].s - n.s - along;

    // Steering: pursuit of a point ahead, about the rear axle.
    double look = std::clamp(4 + 0.5 * v.speed, 5.0, 12.0);
    double gx = path_[size_t(last)].x, gy = path_[size_t(last)].y;
    bool found = false;
    for (int i = nearest_; i <= last; ++i)
        if (std::hypot(path_[size_t(i)].x - v.posX, path_[size_t(i)].y - v.posY) >= look) {
            gx = path_[size_t(i)].x, gy = path_[size_t(i)].y, found = true;
            break;
        }
    if (!found && ul > 0) { // beyond the end: straight on along the last piece
        double extra = look - std::hypot(gx - v.posX, gy - v.posY);
        gx += ux / ul * std::max(0.0, extra), gy += uy / ul * std::max(0.0, extra);
    }
    double alpha = WrapAngle(std::atan2(gy - v.posY, gx - v.posX) - v.heading);
    double ld = std::max(1.0, std::hypot(gx - v.posX, gy - v.posY));
    // Pure pursuit gives the wheel angle atan(2 x wheelbase x sin(alpha) / ld); converted to
    // degrees and divided by steerRatio it becomes the steer target, clamped to plus or minus 10.
    double delta = std::atan2(2 * bus.wheelbase * std::sin(alpha), ld);
    targetSteer_ = std::clamp(delta * 180 / kPi / std::max(0.1, bus.steerRatio), -10.0, 10.0);
    Steering(v, dt);

    // Speed: within the limits ahead and what the brakes stop before the goal.
    double decel = std::max(0.3, 0.5 * bus.brakeDecel);
    double sNow = n.s + along;
    // From v^2 = 2ad, keeping 0.4 short of the end: with decel 1 and 8.4 remaining the target is
    // 4.
    double target = std::sqrt(2 * decel * std::max(0.0, remaining_ - 0.4));
    for (int i = nearest_; i <= last; ++i) {
        double ahead = path_[size_t(i)].s - sNow;
        if (ahead > 80) break;
        double lim = path_[size_t(i)].limit > 0 ? path_[size_t(i)].limit : 11;
        // Each point up to 80 ahead caps the speed at what can still brake down to its limit by
        // then; a limit of 0 counts as 11.
        target = std::min(target, std::sqrt(lim * lim + 2 * decel * std::max(0.0, ahead)));
    }
    if (std::fabs(targetSteer_) > 5) target = std::min(target, 4.0);
    targetSpeed_ = target;
    const AutopilotPoint* p = Current(v);
    // departureSeen_ records the departure value at arrival, so Serve can tell when it changes
    // while standing.
    if (remaining_ < 0.8 || (p && InZone(v, *p, 1.5) && remaining_ < 2.5)) {
        phase_ = Phase::Stopping;
        departureSeen_ = v.departure;
        held_[act::Brake] = true;
        return;
    }
    SpeedControl(v, dt, target);
}

void Autopilot::Steering(const AutopilotView& v, double dt) {
    double rate = 6 * settings.steeringWheelSens / 10;
    // A press is made only when the steer is off by more than one frame's turn (at least 0.1), so
    // a target within one step gives no press.
    double tol = std::max(0.1, rate * dt);
    if (v.steer < targetSteer_ - tol)
        held_[act::SteerRight] = true;
    else if (v.steer > targetSteer_ + tol)
        held_[act::SteerLeft] = true;
}

void Autopilot::SpeedControl(const AutopilotView& v, double, double target) {
    // Between target + 0.3 and target - 0.2 neither pedal is held and the bus rolls.
    if (v.speed > target + 0.3)
        held_[act::Brake] = true;
    else if (v.speed < target - 0.2)
        held_[act::Accelerator] = true;
}

// At the stop: stand still, open the doors, wait for the passengers, close,
// and go on once the route has moved to its next point.
void Autopilot::Serve(const AutopilotView& v) {
    const AutopilotPoint* p = Current(v);
    bool moved = v.routePos != plannedFor_;
    switch (phase_) {
    case Phase::Stopping:
        held_[act::Brake] = true;
        if (v.speed > 0.001) break;
        // With servedByStopping, a route advance or a changed departure while standing means the
        // stop was served; after 3 s with neither, the doors are opened.
        if (p && p->servedByStopping) {
            // Stopping in the zone serves it; doors open only if it did not.
            if (moved || v.departure != departureSeen_)
                phase_ = Phase::Leaving;
            else if (phaseTime_ > 3)
                phase_ = Phase::Opening;
            break;
        }
        phase_ = Phase::Opening;
        break;
    case Phase::Opening:
        held_[act::Brake] = true;
        if (moved) {
            phase_ = Phase::Leaving;
            break;
        }
        if (v.anyDoorOpen) {
            phase_ = Phase::Exchange;
            break;
        }
        // Once, and again if the doors did not move within 3 s.
        if (phaseTime_ > 0.2 && std::fmod(phaseTime_, 3.0) < 0.1) Press(act::AllDoors);
        break;
    case Phase::Exchange: {
        held_[act::Brake] = true;
        // A capacity of 0 sets no limit; the exchange ends once the game reports exchanging, no
        // one is left to get off, and no one to get on or the bus is full, after at least 1 s.
        bool full = v.capacity > 0 && v.onBoard >= v.capacity;
        if (v.exchanging && v.toGetOff <= 0 && (v.toGetOn <= 0 || full) && phaseTime_ > 1) {
            phase_ = Phase::Closing;
            closePressed_ = false;
        }
        break;
    }
    case Phase::Closing:
        held_[act::Brake] = true;
        if (!v.anyDoorOpen) {
            phase_ = Phase::Leaving;
            break;
        }
        // Once: a second press while a close is pending would open them again.
        if (!closePressed_) {
            Press(act::AllDoors);
            closePressed_ = true;
        }
        break;
    case Phase::Leaving:
        held_[act::Brake] = true;
        if (v.exchanging) break;
        // Returning to Drive with a new routePos makes Drive replan, since plannedFor_ still names
        // the old point.
        if (moved) {
            phase_ = Phase::Drive;
        } else if (v.routePos >= v.routeCount) {
            End("Autopilot: the route is done; the game ends");
        }
        break;
    default:
        break;
    }
}

void Autopilot::StuckCheck(const AutopilotView& v, double dt) {
    if (phase_ == Phase::Done) return;
    int passengers = v.toGetOff + v.toGetOn + v.onBoard;
    // Progress means a changed phase, route point or passenger total, or in Drive a remaining
    // distance more than 1 below the best seen.
    bool progress = phase_ != lastPhase_ || v.routePos != lastRoutePos_ || passengers != lastPassengers_;
    if (phase_ == Phase::Drive && remaining_ < bestRemaining_ - 1) {
        bestRemaining_ = remaining_;
        progress = true;
    }
    lastPhase_ = phase_, lastRoutePos_ = v.routePos, lastPassengers_ = passengers;
    if (progress) {
        stuckTime_ = 0;
        return;
    }
    stuckTime_ += dt;
    if (stuckTime_ < kStuckSeconds) return;
    stuckTime_ = 0;
    std::string where = "at " + Metres(v.posX) + ", " + Metres(v.posY) + " (route point " +
                        std::to_string(v.routePos) + ", " + AutopilotPhaseName(phase_) + ")";
    // replanned_ is not cleared in this code, so only one replan is tried per autopilot.
    if (!replanned_ && phase_ == Phase::Drive) {
        replanned_ = true;
        // A successful Plan resets bestRemaining_ to infinity, so the next Drive frame counts as
        // progress.
        if (Plan(v)) return;
    }
    End("Autopilot: stuck " + where + " for " + std::to_string(int(kStuckSeconds)) + " s; the game ends");
}

} // namespace zw
