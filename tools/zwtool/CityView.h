#pragma once
// zwtool map --screenshot: the city drawn once into a PNG from a camera
// standing where a chase camera would, behind and above a bus start.
#include "platform/scene/Scene.h"

#include <string>

namespace zwtool {

struct CityViewOptions {
    std::string screenshot;
    bool dusk = false;
    float x = 0, z = 0, turn = 0; // the bus's scene position and the camera's turn
};

// Draws the scene holding the city, its lamps and glows shown at dusk only;
// returns the exit code.
int ScreenshotCity(zw::Scene& scene, zw::SceneNode& lamps, zw::SceneNode& glows, const CityViewOptions& o);

} // namespace zwtool
