// The bus object's life: creation, the nodes it owns, and its destruction.
#include "bus/tbusz.h"

#include "platform/scene/Scene.h"

namespace zw {

const char* const kBusLightPartNames[SW_Count] = {"sw_S_0",  "sw_S_1",  "sw_IL_0", "sw_IL_1", "sw_IR_0",
                                                  "sw_IR_1", "sw_R_0",  "sw_R_1",  "sw_CO_0", "sw_CO_1"};

tbusz::tbusz() = default;

tbusz::~tbusz() { DestroyNodes(); }

void tbusz::DestroyNodes() {
    // Children first: a root may have been moved under another root.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        if (*it && (*it)->Parent()) (*it)->Destroy();
    owned_.clear();
}

} // namespace zw
