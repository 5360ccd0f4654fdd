#pragma once
// The traffic frame (the game's trbaza): origin at scene (15, 0, -15), local X
// along scene -Z, local Y along scene -X, local Z up. A lane point (p, q)
// stands at local (q, p, 0), that is at scene X = 15 - p, Z = -15 - q.
#include "platform/scene/SceneNode.h"

namespace zw {

inline void SetTrafficFrame(SceneNode& node) {
    node.SetPosition(15, 0, -15);
    node.SetDirection(0, 1, 0); // local Z: up
    node.SetUp(-1, 0, 0);       // local Y: scene -X; local X = Y x Z: scene -Z
}

} // namespace zw
