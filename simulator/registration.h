#pragma once

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace kel::sim {

// A new simulated brick control, not yet loaded with its saved state.
com::ComPtr<com::Unknown> createSimulatedBrick();

// Registers the simulated brick under the brick control's class id (brick_interface::kSpiritClsid),
// replacing what was registered there before.
void registerSimulatedBrick(com::ClassRegistry& registry);

}  // namespace kel::sim
