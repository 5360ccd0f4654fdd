#pragma once
// The traffic manager: the lane network and up to 32 vehicles that drive it.
// Every frame each vehicle moves, then one random node changes the exit it
// designates. Vehicles do not see one another, the signals or the bus.
#include "traffic/ttory.h"
#include "traffic/ttr.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zw {

class JsonWriter;
class LineReader;
class SceneNode;
class tzdlogger;

inline constexpr int kMaxTrafficVehicles = 32;

class tpoje {
  public:
    tpoje() = default;
    ~tpoje();
    tpoje(const tpoje&) = delete;
    tpoje& operator=(const tpoje&) = delete;

    SceneNode* Parent = nullptr; // the traffic frame (trbaza), set by the game
    tzdlogger* Log = nullptr;    // the map log, set by the game
    std::unique_ptr<ttory> Lanes;
    std::array<std::unique_ptr<ttr>, kMaxTrafficVehicles + 1> Vehicles; // [1..VehicleCount]
    int32_t VehicleCount = 0;

    // The random node step of the last Rusz: the node, its OutPos after the
    // step and the segment it designates; Steps counts the Rusz calls.
    struct NodeStep {
        int32_t Node = 0, OutPos = 0, Out = kNoSegment;
    } LastStep;
    long long Steps = 0;
    // Every vehicle line refused and texture missing at load ("file, line n: why"), as logged.
    std::vector<std::string> LoadProblems;

    // Reads "Maps\" + name + ".vt1" and ".tr1" from the application
    // directory. A lane file error is thrown; a bad vehicle line is logged
    // and skipped.
    void WczytajRuch(const std::string& name);
    // The vehicle lines of a list, each traced, loaded or logged and skipped
    // (lines beyond the 32nd vehicle included).
    void WczytajPojazdy(LineReader& in);
    // One frame.
    void Rusz(double dt);

    // "traffic": the frame's records as an array of objects: first
    // {"rec":"F","frame","node","outpos","out"}, then per vehicle
    // {"rec":"V","frame","i","seg","t","speed","p","q","fseg","ft","roll","X","Z"}
    // (X and Z: the vehicle's place in the scene). Allocates nothing once warm.
    void TraceFields(JsonWriter& w) const;
    // Scene X and Z of vehicle i's rear point; false without a parent node.
    bool ScenePlace(int i, double& x, double& z) const;

  private:
    void Problem(const std::string& errorClass, const std::string& message);
};

} // namespace zw
