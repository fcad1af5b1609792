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
       "1.234 s  member 99() failed: " + com::systemMessage(com::hr::memberNotFound).english()},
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

// Five calls go into three places, so tasks 0 and 1 drop out and entries 0, 1 and 2 hold tasks 4,
// 3 and 2. Task 2 was recorded at 2 * 10 = 20 ms, and recorded() still counts the dropped calls.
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

// "Timer an" polls three sensors five times a second: the reads fold, the download stays.
TEST(CallTrace, RepeatedCallsFoldIntoTheirNewestLineAndADownloadStaysInView) {
  CallTrace trace;
  // An empty result prints as done, just like a missing one.
  const com::Variant done;
  for (std::int16_t task = 0; task < 20; ++task) {  // a download's worth of different calls
    const std::array args{I2(task)};
    trace.record(0ms, op::OpenTaskBlock, com::InvokeKind::method, args, com::hr::ok, &done,
                 nullptr);
  }
  VirtualTime at = 1000ms;
  // Captures the clock by reference, so each read moves it on by 66 ms and a poll of three reads
  // takes 198 ms.
  const auto read = [&](std::int16_t input, std::int16_t value) {
    const std::array args{I2(9), I2(input)};
    const com::Variant reading = I2(value);
    trace.record(at, op::ReadValue, com::InvokeKind::method, args, com::hr::ok, &reading, nullptr);
    at += 66ms;
  };
  for (int poll = 0; poll < 75; ++poll) {
    read(0, 1);
    read(1, 40);
    read(2, 0);
  }
  ASSERT_EQ(trace.size(), 23u) << "three folded reads above the twenty calls of the download";
  EXPECT_EQ(trace.recorded(), 245u) << "every call counts";
  EXPECT_EQ(trace[0].repeats, 75u);
  // The last read of input 1 has 74 * 3 + 1 = 223 reads before it, so its time is 1000 + 223 * 66
  // = 15718 ms.
  EXPECT_EQ(trace[1].text(), "15.718 s  ReadValue(9, 1) -> 40  x75") << "the last one's time";
  EXPECT_EQ(trace[3].text(), "0.000 s  OpenTaskBlock(19) -> done") << "the download stays";

  read(1, 41);  // another answer is another line
  EXPECT_EQ(trace.size(), 24u);
  EXPECT_EQ(trace[0].repeats, 1u);
  for (std::int16_t task = 0; task < 9; ++task) {  // more than the fold window in between
    const std::array args{I2(task)};
    trace.record(at, op::RunTask, com::InvokeKind::method, args, com::hr::ok, &done, nullptr);
  }
  read(1, 41);
  EXPECT_EQ(trace[0].repeats, 1u) << "too far back to fold into";
  // The 24 lines from before, nine RunTask calls and the read that did not fold make 34.
  EXPECT_EQ(trace.size(), 34u);

  const std::array wait{I2(2), I2(50)};  // a command repeated: both lines, in their order
  // These two calls are identical and adjacent, yet they stay two lines, unlike the ReadValue
  // calls above.
  trace.record(at, op::Delay, com::InvokeKind::method, wait, com::hr::ok, &done, nullptr);
  trace.record(at, op::Delay, com::InvokeKind::method, wait, com::hr::ok, &done, nullptr);
  EXPECT_EQ(trace.size(), 36u);
  EXPECT_EQ(trace[0].repeats, 1u);
}

}  // namespace
}  // namespace kel::sim::test
