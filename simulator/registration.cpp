#include "simulator/registration.h"

#include "brick_interface/identity.h"
#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "simulator/simulated_brick.h"

namespace kel::sim {

com::ComPtr<com::Unknown> createSimulatedBrick() {
  // The object's identity is its dispatch interface's Unknown, as its queryInterface answers.
  com::ComPtr<SimulatedBrick> control = com::makeObject<SimulatedBrick>();
  return com::ComPtr<com::Unknown>::adopt(static_cast<com::Dispatch*>(control.detach()));
}

void registerSimulatedBrick(com::ClassRegistry& registry) {
  registry.add(brick_interface::kSpiritClsid, [] { return createSimulatedBrick(); });
}

}  // namespace kel::sim
