#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "platform/com/variant.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/support/example_programs.h"
#include "tests/support/recording_control.h"

namespace kel::test {

// One call the window should make on the brick control.
using ExpectedCall = ExampleCall;

// Form1 on the headless layer with a recording fake control, shown and created.
struct Form1Fixture {
  Form1Fixture() {
    form.create();
    form.show();
  }
  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  FakeBrick brick;
  app::TForm1 form{application, brick.registry};
};

// An event of the window and the calls it makes with every call answering true (or 0).
struct EventRow {
  enum class Kind {
    download,  // sends a task to the brick and reads no answer
    timerOff,  // turns Timer1 off before its call, so that a failing call leaves it off
    other,
  };
  const char* name;
  std::function<void(Form1Fixture&)> trigger;
  Kind kind;
  std::vector<ExpectedCall> calls;
};

inline std::function<void(Form1Fixture&)> click(const char* button) {
  return [button](Form1Fixture& f) { f.toolkit.click(button); };
}

// One tick of Timer1, through the timer itself.
inline void tick(Form1Fixture& f) {
  f.form.Timer1.setEnabled(true);
  f.toolkit.advance(std::chrono::milliseconds(200));
}

inline const ExpectedCall kCloseLink{"CloseLink", 85, {}};

inline const std::vector<EventRow>& eventRows() {
  using enum EventRow::Kind;
  // clang-format off
  static const std::vector<EventRow> rows{
      {"Lineares Prg.", click("Button3"), download, kLinearExample},
      {"WHILE", click("Button9"), download, kWhileExample},
      {"LOOP", click("Button10"), download, kLoopExample},
      {"IF-THEN-ELSE", click("Button11"), download, kIfThenElseExample},
      {"Verbindung?", click("Button2"), other, {
          kOpenLink, {"ProbeLinkA", 37, {}}, {"ProbeLinkB", 77, {}}, {"ProbeLinkC", 79, {}}}},
      {"Start Task", click("Button6"), other, {kOpenLink, {"RunTask", 14, {I(0)}}}},
      {"Timer an", click("Button7"), other, {
          kOpenLink,
          {"SetupSensor", 42, {I(0), I(1)}},
          {"SetupSensor", 42, {I(1), I(3)}},
          {"SetupSensor", 42, {I(2), I(1)}},
          {"SetupSensorMode", 43, {I(0), I(1), I(0)}},
          {"SetupSensorMode", 43, {I(1), I(4), I(30)}},
          {"SetupSensorMode", 43, {I(2), I(1), I(0)}}}},
      {"Timer aus", click("Button8"), timerOff, {kCloseLink}},
      {"Timer1 tick", tick, other, {
          {"ReadValue", 4, {I(9), I(0)}},
          {"ReadValue", 4, {I(9), I(1)}},
          {"ReadValue", 4, {I(9), I(2)}}}},
  };
  // clang-format on
  return rows;
}

// Checks the recorded calls from `from` on against `want`, naming the first that differs.
inline void expectCalls(const RecordingControl& control, std::size_t from,
                        const std::vector<ExpectedCall>& want) {
  ASSERT_EQ(control.calls.size() - from, want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const RecordedCall& got = control.calls[from + i];
    SCOPED_TRACE(std::to_string(i) + ": " + std::string(want[i].operation));
    EXPECT_EQ(got.dispid, want[i].dispid);
    EXPECT_EQ(got.kind, com::InvokeKind::method);
    ASSERT_EQ(got.args.size(), want[i].args.size());
    for (std::size_t a = 0; a < got.args.size(); ++a) {
      EXPECT_EQ(got.args[a].type(), want[i].args[a].type()) << "argument " << a;
      EXPECT_EQ(got.args[a], want[i].args[a]) << "argument " << a;
    }
  }
}

}  // namespace kel::test
