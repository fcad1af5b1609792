#pragma once

// The four example programs (tests/support/example_programs.h) as the control's tests send them,
// and what their outputs do over virtual time once "Start Task" runs them.
#include <optional>
#include <ostream>
#include <vector>

#include "tests/simulator/sim_test_support.h"
#include "tests/support/example_programs.h"

namespace kel::sim::test {

// The calls of one of the window's examples as the control's tests send them.
inline std::vector<Call> asCalls(const std::vector<kel::test::ExampleCall>& example) {
  std::vector<Call> sent;
  for (const kel::test::ExampleCall& call : example) sent.push_back({call.dispid, call.args});
  return sent;
}

inline const std::vector<Call> kLinear = asCalls(kel::test::kLinearExample);
inline const std::vector<Call> kWhile = asCalls(kel::test::kWhileExample);
inline const std::vector<Call> kLoop = asCalls(kel::test::kLoopExample);
inline const std::vector<Call> kIfThenElse = asCalls(kel::test::kIfThenElseExample);

// From `from` until `to` (milliseconds after RunTask; open-ended when `to` is empty) the outputs
// read `outputs` (see ControlFixture::outputs: upper case on, F/R direction).
struct Phase {
  int from;
  std::optional<int> to;
  const char* outputs;
  bool running;
};

// `cycles` times half a second `on`, half a second `off`, and the task ends with `off`.
inline std::vector<Phase> alternating(int cycles, const char* on, const char* off) {
  std::vector<Phase> phases;
  for (int i = 0; i < cycles; ++i) {
    phases.push_back({1000 * i, 1000 * i + 500, on, true});
    phases.push_back({1000 * i + 500, 1000 * i + 1000, off, true});
  }
  phases.push_back({1000 * cycles, std::nullopt, off, false});
  return phases;
}

struct Example {
  const char* name;
  const std::vector<Call>* calls;
  bool touchPressed;  // input 1 when the task starts
  std::vector<Phase> phases;
};
inline void PrintTo(const Example& c, std::ostream* out) {
  *out << c.name;
}

inline const Example kExamples[] = {
    {"Linear",
     &kLinear,
     false,
     {{0, 5000, "FFF", true}, {5000, 15000, "FfR", true}, {15000, std::nullopt, "ffr", false}}},
    {"While", &kWhile, false, alternating(10, "FFF", "fFf")},
    {"Loop", &kLoop, false, alternating(5, "FFF", "fFf")},
    {"IfPressed", &kIfThenElse, true, {{0, 5000, "Fff", true}, {5000, std::nullopt, "fff", false}}},
    {"IfReleased",
     &kIfThenElse,
     false,
     {{0, 5000, "ffF", true}, {5000, std::nullopt, "fff", false}}},
};

}  // namespace kel::sim::test
