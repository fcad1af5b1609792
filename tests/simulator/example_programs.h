#pragma once

// The four example programs, call for call as the window's buttons send them, and what their
// outputs do over virtual time once "Start Task" runs them.
#include <optional>
#include <ostream>
#include <vector>

#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {

// The frame every example button sends around its body.
inline std::vector<Call> download(std::vector<Call> body) {
  std::vector<Call> calls{
      {op::OpenLink, {}}, {op::SelectProgram, {I2(3)}}, {op::OpenTaskBlock, {I2(0)}}};
  calls.insert(calls.end(), body.begin(), body.end());
  calls.push_back({op::CloseTaskBlock, {}});
  return calls;
}

inline const std::vector<Call> kLinear = download({
    {op::SetDirectionA, {Str("012")}},
    {op::SwitchOn, {Str("012")}},
    {op::Delay, {I2(2), I2(500)}},
    {op::SwitchOff, {Str("012")}},
    {op::SetDirectionA, {Str("0")}},
    {op::SetDirectionB, {Str("2")}},
    {op::SwitchOn, {Str("02")}},
    {op::Delay, {I2(2), I2(1000)}},
    {op::SwitchOff, {Str("02")}},
});

inline const std::vector<Call> kWhile = download({
    {op::SetDirectionA, {Str("012")}},
    {op::SetVariable, {I2(3), I2(2), I2(1)}},
    {op::OpenWhileBlock, {I2(0), I2(3), I2(1), I2(2), I2(11)}},
    {op::SwitchOn, {Str("012")}},
    {op::Delay, {I2(2), I2(50)}},
    {op::SwitchOff, {Str("02")}},
    {op::Delay, {I2(2), I2(50)}},
    {op::AddToVariable, {I2(3), I2(2), I2(1)}},
    {op::CloseWhileBlock, {}},
});

inline const std::vector<Call> kLoop = download({
    {op::SetDirectionA, {Str("012")}},
    {op::OpenRepeatBlock, {I2(2), I2(5)}},
    {op::SwitchOn, {Str("012")}},
    {op::Delay, {I2(2), I2(50)}},
    {op::SwitchOff, {Str("02")}},
    {op::Delay, {I2(2), I2(50)}},
    {op::CloseRepeatBlock, {}},
});

inline const std::vector<Call> kIfThenElse = download({
    {op::SetupSensor, {I2(0), I2(1)}},
    {op::SetupSensor, {I2(1), I2(3)}},
    {op::SetupSensor, {I2(2), I2(1)}},
    {op::SetupSensorMode, {I2(0), I2(1), I2(0)}},
    {op::SetupSensorMode, {I2(1), I2(4), I2(30)}},
    {op::SetupSensorMode, {I2(2), I2(1), I2(0)}},
    {op::SetDirectionA, {Str("02")}},
    {op::OpenIfBlock, {I2(9), I2(0), I2(2), I2(2), I2(1)}},
    {op::SwitchOn, {Str("0")}},
    {op::OpenElseBranch, {}},
    {op::SwitchOn, {Str("2")}},
    {op::CloseIfBlock, {}},
    {op::Delay, {I2(2), I2(500)}},
    {op::SwitchOff, {Str("02")}},
});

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
