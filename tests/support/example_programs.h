#pragma once

// The window's four example programs, call for call as its buttons send them: one table for the
// tests of every layer and for the benchmarks.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace kel::test {

// One call the window makes on the brick control: the operation, its DISPID and its arguments
// with their variant types. The numbers are written out here, apart from the program's own
// tables, so that a wrong one there shows up as a failing test rather than agreeing with itself.
struct ExampleCall {
  std::string_view operation;
  com::DispId dispid;
  std::vector<com::Variant> args;
};

inline com::Variant I(std::int16_t value) {
  return com::Variant::i2(value);
}
inline com::Variant S(std::string_view outputs) {
  return com::Variant::bstr(outputs);
}

inline const ExampleCall kOpenLink{"OpenLink", 22, {}};
inline const ExampleCall kSelectProgram3{"SelectProgram", 48, {I(3)}};
inline const ExampleCall kOpenTaskBlock0{"OpenTaskBlock", 39, {I(0)}};
inline const ExampleCall kCloseTaskBlock{"CloseTaskBlock", 6, {}};

// The frame every example button sends around its body.
inline std::vector<ExampleCall> exampleDownload(std::vector<ExampleCall> body) {
  std::vector<ExampleCall> calls{kOpenLink, kSelectProgram3, kOpenTaskBlock0};
  calls.insert(calls.end(), body.begin(), body.end());
  calls.push_back(kCloseTaskBlock);
  return calls;
}

// "Lineares Prg.": all three on for 5 s, then A forward and C reverse for 10 s.
inline const std::vector<ExampleCall> kLinearExample = exampleDownload({
    {"SetDirectionA", 19, {S("012")}},
    {"SwitchOn", 17, {S("012")}},
    {"Delay", 59, {I(2), I(500)}},
    {"SwitchOff", 18, {S("012")}},
    {"SetDirectionA", 19, {S("0")}},
    {"SetDirectionB", 20, {S("2")}},
    {"SwitchOn", 17, {S("02")}},
    {"Delay", 59, {I(2), I(1000)}},
    {"SwitchOff", 18, {S("02")}},
});

// "WHILE": ten cycles of one second, counted in variable 3.
inline const std::vector<ExampleCall> kWhileExample = exampleDownload({
    {"SetDirectionA", 19, {S("012")}},
    {"SetVariable", 25, {I(3), I(2), I(1)}},
    {"OpenWhileBlock", 56, {I(0), I(3), I(1), I(2), I(11)}},
    {"SwitchOn", 17, {S("012")}},
    {"Delay", 59, {I(2), I(50)}},
    {"SwitchOff", 18, {S("02")}},
    {"Delay", 59, {I(2), I(50)}},
    {"AddToVariable", 27, {I(3), I(2), I(1)}},
    {"CloseWhileBlock", 54, {}},
});

// "LOOP": five cycles of one second.
inline const std::vector<ExampleCall> kLoopExample = exampleDownload({
    {"SetDirectionA", 19, {S("012")}},
    {"OpenRepeatBlock", 60, {I(2), I(5)}},
    {"SwitchOn", 17, {S("012")}},
    {"Delay", 59, {I(2), I(50)}},
    {"SwitchOff", 18, {S("02")}},
    {"Delay", 59, {I(2), I(50)}},
    {"CloseRepeatBlock", 53, {}},
});

// "IF-THEN-ELSE": A for 5 s while input 1 is pressed, C otherwise.
inline const std::vector<ExampleCall> kIfThenElseExample = exampleDownload({
    {"SetupSensor", 42, {I(0), I(1)}},
    {"SetupSensor", 42, {I(1), I(3)}},
    {"SetupSensor", 42, {I(2), I(1)}},
    {"SetupSensorMode", 43, {I(0), I(1), I(0)}},
    {"SetupSensorMode", 43, {I(1), I(4), I(30)}},
    {"SetupSensorMode", 43, {I(2), I(1), I(0)}},
    {"SetDirectionA", 19, {S("02")}},
    {"OpenIfBlock", 55, {I(9), I(0), I(2), I(2), I(1)}},
    {"SwitchOn", 17, {S("0")}},
    {"OpenElseBranch", 51, {}},
    {"SwitchOn", 17, {S("2")}},
    {"CloseIfBlock", 52, {}},
    {"Delay", 59, {I(2), I(500)}},
    {"SwitchOff", 18, {S("02")}},
});

}  // namespace kel::test
