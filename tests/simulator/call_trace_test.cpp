// The call trace's texts and its bound.
#include "simulator/call_trace.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/com/result.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

TEST(CallTrace, WritesEachCallWithItsTimeArgumentsAndOutcome) {
  com::ExcepInfo refused;
  refused.description = "Task 0 of program 3 has not been downloaded.";
  const com::ExcepInfo silent{};
  const com::Variant yes = com::Variant::boolean(true);
  const com::Variant zero = I2(0);
  const com::Variant one = com::Variant::i4(1);
  constexpr auto method = com::InvokeKind::method;
  constexpr auto get = com::InvokeKind::propertyGet;
  constexpr auto put = com::InvokeKind::propertyPut;
  const struct {
    com::DispId member;
    com::InvokeKind kind;
    std::vector<com::Variant> args;
    com::HResult code;
    const com::Variant* result;
    const com::ExcepInfo* excep;
    std::string text;
  } cases[] = {
      // clang-format off
      {op::SwitchOn,       method, {Str("012")},    com::hr::ok,             &yes,    nullptr,
       "1.234 s  SwitchOn(\"012\") -> true"},
      {op::Delay,          method, {I2(2), I2(50)}, com::hr::ok,             &yes,    nullptr,
       "1.234 s  Delay(2, 50) -> true"},
      {op::CloseTaskBlock, method, {},              com::hr::ok,             &zero,   nullptr,
       "1.234 s  CloseTaskBlock() -> 0"},
      {op::RunTask,        method, {I2(0)},         com::hr::exception,      nullptr, &refused,
       "1.234 s  RunTask(0) failed: Task 0 of program 3 has not been downloaded."},
      {99,                 method, {},              com::hr::memberNotFound, nullptr, &silent,
       "1.234 s  member 99() failed: " + com::systemMessage(com::hr::memberNotFound)},
      {op::ComPortNo,      put,    {one},           com::hr::ok,             nullptr, nullptr,
       "1.234 s  set ComPortNo(1) -> done"},
      {op::LinkType,       get,    {},              com::hr::ok,             &one,    nullptr,
       "1.234 s  get LinkType() -> 1"},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CallTrace trace;
    trace.record(1234ms, c.member, c.kind, c.args, c.code, c.result, c.excep);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].text(), c.text);
    EXPECT_EQ(trace[0].failed(), com::failed(c.code));
  }
}

TEST(CallTrace, KeepsTheNewestFirstUpToItsCapacity) {
  CallTrace trace(3);
  for (std::int16_t task = 0; task < 5; ++task) {
    const std::array args{I2(task)};
    const com::Variant yes = com::Variant::boolean(true);
    trace.record(VirtualTime(task * 10), op::RunTask, com::InvokeKind::method, args, com::hr::ok,
                 &yes, nullptr);
  }
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].member, op::RunTask) << "the call is kept as it came";
  EXPECT_EQ(trace[0].args, std::vector<com::Variant>{I2(4)});
  EXPECT_EQ(trace[0].arguments(), "4");
  EXPECT_EQ(trace[2].arguments(), "2");
  EXPECT_EQ(trace[2].at, 20ms);
  EXPECT_EQ(trace.recorded(), 5u);
}

}  // namespace
}  // namespace kel::sim::test
