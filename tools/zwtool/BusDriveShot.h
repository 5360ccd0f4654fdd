#pragma once
// A picture of a driven bus: the scene it was assembled in, on a grey ground
// with the paths of its axles, seen from behind and above like the game's
// chase camera.
#include <string>
#include <vector>

namespace zw {
class Scene;
class tbusz;
} // namespace zw

namespace zwtool {

struct GroundTrail {
    std::vector<float> rear, trailer; // x, y pairs
};

// Writes the PNG; false with a message on stderr when there is no display.
bool ShootDrivenBus(zw::Scene& scene, zw::tbusz& bus, const GroundTrail& trail, const std::string& png);

} // namespace zwtool
