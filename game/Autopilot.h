#pragma once
// The autopilot: every frame it decides which actions of the key table a
// driver would hold to drive the route (start the engine, engage a gear,
// follow the lanes to the current stop, stop in its zone, serve it, go on,
// end the game after the last point). It sees only what a driver can know:
// the route and stops as loaded, the bus's constants, the settings, the lane
// network and the state the dashboard and the stop counters show.
//
// Everything is in the bus's ground frame (PosX, PosY; heading in radians
// from +x towards +y). A lane point (p, q) is the bus position (15 - p, -15 - q);
// a stop record's centre (X, Y) is the bus position (-X, Y).
#include "game/ControlsFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zw {

class ttory;

struct AutopilotPoint {
    double x = 0, y = 0, radius = 0; // the stop's zone, bus frame
    bool hasStop = false;            // an undeclared stop has no zone
    bool servedByStopping = false;   // GetOff -2
    bool request = false;
};

struct AutopilotBus {
    double wheelbase = 6, steerRatio = 5;
    double brakeDecel = 2; // m/s2 at Brake 1 (BrakeForce / Mass)
    bool autoShift = true;
};

struct AutopilotSettings {
    double accPedalSens = 10, steeringWheelSens = 10; // 0..20
};

// What the game shows a driver this frame.
struct AutopilotView {
    double posX = 0, posY = 0, heading = 0; // rear axle, radians
    double speed = 0, steer = 0;
    bool engineOn = false;
    int gear = 0;
    int routePos = 0, routeCount = 0;
    bool anyDoorOpen = false, exchanging = false;
    int toGetOff = 0, toGetOn = 0, onBoard = 0, capacity = 0;
    double departure = 0; // of the current route point
};

using ActionSet = std::array<bool, kKeyActions + 1>; // [1..64]

class Autopilot {
  public:
    enum class Phase : uint8_t {
        Start,
        Engine,
        Gear,
        Drive,
        Stopping,
        Opening,
        Exchange,
        Closing,
        Leaving,
        Done
    };
    static constexpr double kStuckSeconds = 30;
    static constexpr int kMaxPath = 8192;

    // Set before the first Step; the road graph is kept in the bus frame.
    void SetRoad(const ttory& lanes);
    void SetRoute(std::vector<AutopilotPoint> points); // [0] is route point 1
    AutopilotBus bus;
    AutopilotSettings settings;

    // One frame: the actions to hold until the next frame.
    const ActionSet& Step(const AutopilotView& v, double dt);
    const ActionSet& Held() const { return held_; }

    // The game should end (after the last point, stuck, or unable to drive);
    // EndMessage says why for the log.
    bool WantsEnd() const { return wantsEnd_; }
    const std::string& EndMessage() const { return endMessage_; }
    Phase CurrentPhase() const { return phase_; }
    // The planned path (rear-axle points in the bus frame) and its progress.
    int PathSize() const { return pathCount_; }
    double RemainingDistance() const { return remaining_; }
    double TargetSpeed() const { return targetSpeed_; }
    double TargetSteer() const { return targetSteer_; }

  private:
    struct PathPoint {
        double x, y, s, limit; // s: distance from the start
    };
    struct RoadSeg {
        int from, to;
        double length, limit;
    };
    static constexpr int kSamples = 100; // per lane segment: 2 m apart on a 200 m street

    bool Plan(const AutopilotView& v);
    void AddSegmentPoints(int seg, int first, int last);
    void FollowPath(const AutopilotView& v, double dt);
    void Steering(const AutopilotView& v, double dt);
    void SpeedControl(const AutopilotView& v, double dt, double target);
    void Serve(const AutopilotView& v);
    void Press(int action); // held this frame unless held last frame
    void End(const std::string& message);
    void StuckCheck(const AutopilotView& v, double dt);
    bool InZone(const AutopilotView& v, const AutopilotPoint& p, double margin) const;
    const AutopilotPoint* Current(const AutopilotView& v) const;

    // Road graph: sampled points of every segment ([seg * (kSamples+1) + i]).
    std::vector<RoadSeg> segs_;         // [1..]
    std::vector<double> sx_, sy_;       // samples
    std::vector<std::vector<int>> out_; // node -> segments leaving it
    std::vector<AutopilotPoint> points_;

    // Planning scratch, reserved once.
    std::vector<double> dist_;
    std::vector<int> via_;
    std::vector<char> settled_;
    std::vector<PathPoint> path_;
    int pathCount_ = 0, nearest_ = 0;
    int plannedFor_ = -1;
    double remaining_ = 0, targetSpeed_ = 0, targetSteer_ = 0;

    ActionSet held_{}, last_{};
    Phase phase_ = Phase::Start;
    int gearPresses_ = 0;
    double phaseTime_ = 0;
    bool wantsEnd_ = false;
    std::string endMessage_;
    // Stuck detector.
    double stuckTime_ = 0, bestRemaining_ = 1e18;
    int lastRoutePos_ = -1, lastPassengers_ = -1;
    Phase lastPhase_ = Phase::Start;
    bool replanned_ = false, closePressed_ = false;
    double departureSeen_ = 0;
};

const char* AutopilotPhaseName(Autopilot::Phase p);

} // namespace zw
