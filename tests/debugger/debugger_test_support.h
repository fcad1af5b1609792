#pragma once

#include <string>

#include "brick/spirit.h"
#include "debugger/debugger.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "simulator/brick_access.h"
#include "simulator/registration.h"
#include "tests/support/recording_control.h"

namespace kel::debugger::test {

// The debugger over the simulated brick alone, with no window: its time moves only as the
// debugger runs it (runUntil) or a test advances it.
struct DebuggedBrick {
  DebuggedBrick() {
    com::check(com::ComPtr<com::Unknown>::retain(&spirit.control()).query(access));
  }

  static com::ClassRegistry simulated() {
    com::ClassRegistry registry;
    sim::registerSimulatedBrick(registry);
    return registry;
  }

  sim::Brick& brick() const { return access->brick(); }

  com::ClassRegistry registry = simulated();
  brick::TSpirit spirit{"Spirit1", registry, kel::test::kSpirit1State};
  com::ComPtr<sim::BrickAccess> access;
  Debugger debugger{spirit};
};

}  // namespace kel::debugger::test
