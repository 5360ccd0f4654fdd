#pragma once
// A traffic vehicle: a 3DS model that follows the lanes at its segment's
// speed limit, by straight-line steps, turning wherever the nodes point.
//
// Its scene nodes hang under the traffic frame (Parent) and are destroyed
// with the vehicle, so the vehicle must go before its parent node does.
// A vehicle without nodes (no model loaded) drives all the same.
#include "platform/scene/MaterialLibrary.h"
#include "traffic/ttory.h"

#include <memory>
#include <string>
#include <vector>

namespace zw {

class SceneNode;
class FreeFormNode;

class ttr {
  public:
    // Create: nothing in the scene yet.
    ttr(SceneNode* parent, ttory* lanes) : Parent(parent), Lanes(lanes) {}
    ~ttr();
    ttr(const ttr&) = delete;
    ttr& operator=(const ttr&) = delete;

    SceneNode* Parent = nullptr;   // the traffic frame
    ttory* Lanes = nullptr;        // shared network
    LanePos Position{0, 0.5};      // the rear reference point
    double Speed = 8.0;            // m/s
    double BodyLength = 6.0;       // rear reference point to the point that gives the heading
    SceneNode* Body = nullptr;     // placed at the rear point
    FreeFormNode* Model = nullptr; // turned to the heading
    std::unique_ptr<MaterialLibrary> Materials;

    // What the last Jedz found (traces and tools): the heading's lane
    // position, the rear and front points and the model's roll in degrees.
    LanePos Front;
    LanePoint Rear, Nose;
    double Roll = 0;

    // Reads the model named by folder + "desc.bs1" and loads it under a new
    // Body with textures from folder + set + "\" (paths from the application
    // directory). Returns the textures that could not be read; throws when the
    // description or model cannot be read, and then leaves no node behind.
    std::vector<std::string> WczytajPojazd(const std::string& folder, const std::string& set);
    // One frame: speed towards the limit, the move, the heading, the nodes,
    // and the end node's entry pointer set to this vehicle's segment.
    void Jedz(double dt);

  private:
    void Move(double distance);
    void Place();
};

} // namespace zw
