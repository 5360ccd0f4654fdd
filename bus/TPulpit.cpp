// The dashboard: its model, elements and needles.
#include "bus/TPulpit.h"

#include "platform/scene/Scene.h"

namespace zw {

TPulpit::TPulpit() = default;
TPulpit::~TPulpit() = default;

} // namespace zw
