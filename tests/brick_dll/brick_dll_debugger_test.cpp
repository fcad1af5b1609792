#include <gtest/gtest.h>

#include <string>

#include "brick/spirit.h"
#include "debugger/debugger.h"
#include "platform/com/class_registry.h"
#include "platform/com/win32/container/system_control.h"
#include "brick_interface/identity.h"
#include "tests/brick_dll/loaded_brick.h"
#include "tests/support/recording_control.h"

// The debugger as the installed program has it: the editor's model over the binding, the
// control kelmora-brick.dll made and the system's COM between them, so that only numbers and
// texts cross into the DLL.
namespace {

struct DebuggedDll {
  DebuggedDll() {
    registry.add(kel::brick_interface::kSpiritClsid, [this] {
      auto control = kel::com::makeObject<kel::com::win32::SystemControl>(dll.create());
      return kel::com::ComPtr<kel::com::Unknown>::adopt(
          static_cast<kel::com::PersistData*>(control.detach()));
    });
  }
  kel::test::LoadedBrick dll;
  kel::com::ClassRegistry registry;
};

constexpr const char* kLoop =
    "Program 3\n"
    "Task 0\n"
    "  var 3 = 0\n"
    "  repeat 3 times\n"
    "    on A\n"
    "    wait 0.50 s\n"
    "    var 3 += 1\n"
    "  off A\n";

TEST(BrickDllDebugger, PausesStepsAndGoesBackThroughTheSystemsCom) {
  DebuggedDll f;
  kel::brick::TSpirit spirit("Spirit1", f.registry, kel::test::kSpirit1State);
  kel::debugger::Debugger debugger(spirit);
  ASSERT_EQ(debugger.breakpoints().set(kLoop, 7, "var 3 = 1"), 7);
  ASSERT_TRUE(debugger.start(kLoop).ok());
  debugger.runUntil(10000);
  const kel::debugger::Shown& shown = debugger.shown();
  ASSERT_TRUE(shown.paused);
  EXPECT_EQ(shown.status, "Paused at line 7 of task 0 at 1.000 s");
  ASSERT_EQ(shown.variables.size(), 1u);
  EXPECT_EQ(shown.variables[0].value, 1);
  EXPECT_TRUE(shown.outputs[0].on) << "output A on, in the second pass";
  debugger.step();
  EXPECT_EQ(debugger.shown().line, 4);
  EXPECT_EQ(debugger.shown().variables[0].value, 2);
  debugger.stepBack();
  EXPECT_EQ(debugger.shown().line, 7);
  EXPECT_EQ(debugger.shown().variables[0].value, 1);
  debugger.goTo(0);
  EXPECT_EQ(debugger.shown().time, 0);
  EXPECT_EQ(debugger.shown().variables[0].value, 0);
  debugger.setVariable(3, "2");
  EXPECT_NE(debugger.shown().status.find("A new run goes on from 0.000 s"), std::string::npos)
      << debugger.shown().status;
  debugger.stop();
  EXPECT_FALSE(debugger.held());
}

TEST(BrickDllDebugger, ARefusalCrossesAsTheBricksSentence) {
  DebuggedDll f;
  kel::brick::TSpirit spirit("Spirit1", f.registry, kel::test::kSpirit1State);
  kel::debugger::Debugger debugger(spirit);
  debugger.start(kLoop);
  try {
    debugger.setVariable(3, "x");
    FAIL() << "taken";
  } catch (const kel::Error& error) {
    EXPECT_NE(std::string(error.what()).find("can be set while the run is paused"),
              std::string::npos);
  }
  spirit.OpenTaskBlock(1);  // a download under way
  try {
    debugger.start(kLoop);
    FAIL() << "started";
  } catch (const kel::Error& error) {
    EXPECT_NE(std::string(error.what()).find("A download is under way"), std::string::npos)
        << error.what();
  }
}

}  // namespace
