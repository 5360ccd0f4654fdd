#pragma once
// A kinematic point of a bus on the ground plane: x maps to the scene's X, y to
// the scene's Z; angle (radians) grows from +x towards +y, which turns the bus
// to the right; step is the distance moved in the last frame.

namespace zw {

struct zdXY {
    double x = 0;
    double y = 0;
    double step = 0;
    double angle = 0;
};

} // namespace zw
