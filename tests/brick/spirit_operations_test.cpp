#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "brick/spirit.h"
#include "tests/support/recording_control.h"

namespace kel::brick {
namespace {

using kel::com::Variant;
using kel::com::VarType;

// The kind of result a method of the binding hands back, from its C++ type.
brick_interface::Result resultOf(bool) {
  return brick_interface::Result::boolean;
}
brick_interface::Result resultOf(std::int16_t) {
  return brick_interface::Result::int16;
}

// One row per operation: how the program calls it, what it returns, and what must reach the
// control.
struct OperationCase {
  const char* name;
  kel::com::DispId dispid;
  brick_interface::Result result;
  std::function<brick_interface::Result(TSpirit&)> call;
  std::vector<Variant> args;
};

std::vector<OperationCase> allOperations() {
  auto s = [](const char* text) { return Variant::bstr(text); };
  auto i = [](std::int16_t v) { return Variant::i2(v); };
  constexpr auto B = brick_interface::Result::boolean;
  constexpr auto I = brick_interface::Result::int16;
  // clang-format off
  return {
      {"ReadValue", 4, I, [](TSpirit& b) { return resultOf(b.ReadValue(9, 2)); }, {i(9), i(2)}},
      {"CloseTaskBlock", 6, I, [](TSpirit& b) { return resultOf(b.CloseTaskBlock()); }, {}},
      {"RunTask", 14, B, [](TSpirit& b) { return resultOf(b.RunTask(0)); }, {i(0)}},
      {"SwitchOn", 17, B, [](TSpirit& b) { return resultOf(b.SwitchOn("012")); }, {s("012")}},
      {"SwitchOff", 18, B, [](TSpirit& b) { return resultOf(b.SwitchOff("02")); }, {s("02")}},
      {"SetDirectionA", 19, B, [](TSpirit& b) { return resultOf(b.SetDirectionA("0")); }, {s("0")}},
      {"SetDirectionB", 20, B, [](TSpirit& b) { return resultOf(b.SetDirectionB("2")); }, {s("2")}},
      {"OpenLink", 22, B, [](TSpirit& b) { return resultOf(b.OpenLink()); }, {}},
      {"SetVariable", 25, B, [](TSpirit& b) { return resultOf(b.SetVariable(3, 2, 1)); }, {i(3), i(2), i(1)}},
      {"AddToVariable", 27, B, [](TSpirit& b) { return resultOf(b.AddToVariable(3, 2, -7)); }, {i(3), i(2), i(-7)}},
      {"ProbeLinkA", 37, B, [](TSpirit& b) { return resultOf(b.ProbeLinkA()); }, {}},
      {"OpenTaskBlock", 39, B, [](TSpirit& b) { return resultOf(b.OpenTaskBlock(0)); }, {i(0)}},
      {"SetupSensor", 42, B, [](TSpirit& b) { return resultOf(b.SetupSensor(1, 3)); }, {i(1), i(3)}},
      {"SetupSensorMode", 43, B, [](TSpirit& b) { return resultOf(b.SetupSensorMode(1, 4, 30)); }, {i(1), i(4), i(30)}},
      {"SelectProgram", 48, B, [](TSpirit& b) { return resultOf(b.SelectProgram(3)); }, {i(3)}},
      {"OpenElseBranch", 51, B, [](TSpirit& b) { return resultOf(b.OpenElseBranch()); }, {}},
      {"CloseIfBlock", 52, B, [](TSpirit& b) { return resultOf(b.CloseIfBlock()); }, {}},
      {"CloseRepeatBlock", 53, B, [](TSpirit& b) { return resultOf(b.CloseRepeatBlock()); }, {}},
      {"CloseWhileBlock", 54, B, [](TSpirit& b) { return resultOf(b.CloseWhileBlock()); }, {}},
      {"OpenIfBlock", 55, B, [](TSpirit& b) { return resultOf(b.OpenIfBlock(9, 0, 2, 2, 1)); }, {i(9), i(0), i(2), i(2), i(1)}},
      {"OpenWhileBlock", 56, B, [](TSpirit& b) { return resultOf(b.OpenWhileBlock(0, 3, 1, 2, 11)); }, {i(0), i(3), i(1), i(2), i(11)}},
      {"Delay", 59, B, [](TSpirit& b) { return resultOf(b.Delay(2, 500)); }, {i(2), i(500)}},
      {"OpenRepeatBlock", 60, B, [](TSpirit& b) { return resultOf(b.OpenRepeatBlock(2, 5)); }, {i(2), i(5)}},
      {"ProbeLinkB", 77, B, [](TSpirit& b) { return resultOf(b.ProbeLinkB()); }, {}},
      {"ProbeLinkC", 79, B, [](TSpirit& b) { return resultOf(b.ProbeLinkC()); }, {}},
      {"CloseLink", 85, B, [](TSpirit& b) { return resultOf(b.CloseLink()); }, {}},
  };
  // clang-format on
}

// The fake is declared before the binding because the binding is constructed from its registry; it
// is also destroyed after it. GoogleTest builds a new fixture for each test, so recorded calls and
// counters do not carry over.
class SpiritOperations : public testing::Test {
 protected:
  kel::test::FakeBrick fake;
  TSpirit spirit{"Spirit1", fake.registry, kel::test::kSpirit1State};
};

TEST_F(SpiritOperations, EachArrivesWithItsDispidArgumentsAndTypesInOrder) {
  const auto cases = allOperations();
  ASSERT_EQ(cases.size(), brick_interface::kOperations.size());
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.name);
    // The table the binding is made from says the same.
    EXPECT_EQ(brick_interface::kOperations[n].name, c.name);
    EXPECT_EQ(brick_interface::kOperations[n].dispid, c.dispid);
    EXPECT_EQ(brick_interface::kOperations[n].arity, c.args.size());
    EXPECT_EQ(brick_interface::kOperations[n].result, c.result);

    fake->calls.clear();
    // The method's own result type is the one the row names.
    EXPECT_EQ(c.call(spirit), c.result);
    ASSERT_EQ(fake->calls.size(), 1u);
    const auto& got = fake->calls.front();
    EXPECT_EQ(got.dispid, c.dispid);
    EXPECT_EQ(got.kind, kel::com::InvokeKind::method);
    ASSERT_EQ(got.args.size(), c.args.size());
    for (std::size_t a = 0; a < c.args.size(); ++a) {
      SCOPED_TRACE(a);
      EXPECT_EQ(got.args[a].type(), c.args[a].type());
      EXPECT_EQ(got.args[a], c.args[a]);
    }
  }
  // The dispatch reference is asked for once and then reused.
  EXPECT_EQ(fake->dispatchQueries, 1);
}

// A caller that holds its calls as data (a program's download) makes, through perform, the very
// call the typed method makes.
TEST_F(SpiritOperations, PerformMakesTheTypedMethodsCall) {
  const auto cases = allOperations();
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.name);
    std::vector<brick_interface::Argument> args;
    for (const Variant& v : c.args) {
      if (v.type() == VarType::bstr) {
        args.emplace_back(v.toBstr().toUtf8());
      } else {
        args.emplace_back(v.toI2());
      }
    }
    fake->calls.clear();
    c.call(spirit);
    spirit.perform(static_cast<brick_interface::Op>(n), args);
    ASSERT_EQ(fake->calls.size(), 2u);
    EXPECT_EQ(fake->calls[1].dispid, fake->calls[0].dispid);
    EXPECT_EQ(fake->calls[1].kind, fake->calls[0].kind);
    EXPECT_EQ(fake->calls[1].args, fake->calls[0].args);
  }
  // The answer as the method gives it, a boolean as 0 or 1.
  fake->queueResult(4, Variant::i2(-300));
  EXPECT_EQ(
      spirit.perform(brick_interface::Op::ReadValue,
                     std::vector<brick_interface::Argument>{std::int16_t{9}, std::int16_t{0}}),
      -300);
  fake->queueResult(37, Variant::booleanBits(-1));
  EXPECT_EQ(spirit.perform(brick_interface::Op::ProbeLinkA, {}), 1);
  fake->queueResult(37, Variant::boolean(false));
  EXPECT_EQ(spirit.perform(brick_interface::Op::ProbeLinkA, {}), 0);
}

TEST_F(SpiritOperations, PerformWithArgumentsOfTheWrongKindOrNumberCallsNothing) {
  using brick_interface::Argument;
  using brick_interface::Op;
  struct Case {
    Op op;
    std::vector<Argument> args;
    const char* says;
  } const cases[] = {
      {Op::SwitchOn, {std::int16_t{1}}, "SwitchOn's argument 1 is an output list."},
      {Op::Delay, {std::int16_t{2}, std::string("50")}, "Delay's argument 2 is a number."},
      {Op::OpenLink, {std::int16_t{0}}, "OpenLink takes 0 arguments, not 1."},
      {Op::SetVariable,
       {std::int16_t{3}, std::int16_t{2}},
       "SetVariable takes 3 arguments, not 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    fake->calls.clear();
    try {
      spirit.perform(c.op, c.args);
      ADD_FAILURE() << "performed";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.says);
    }
    EXPECT_TRUE(fake->calls.empty());
  }
}

TEST_F(SpiritOperations, ResultsAreConvertedNotJudged) {
  // Zero gives false and anything else true, whatever the variant's type: the bits 1 count as true
  // although VARIANT_TRUE is -1, and so does a 32-bit 7.
  struct Case {
    Variant answer;
    bool expected;
  } const bools[] = {{Variant::boolean(true), true},
                     {Variant::boolean(false), false},
                     {Variant::booleanBits(1), true},
                     {Variant::i2(0), false},
                     {Variant::i4(7), true}};
  for (const auto& c : bools) {
    fake->queueResult(37, c.answer);
    EXPECT_EQ(spirit.ProbeLinkA(), c.expected);
  }
  // Both ends of the 16-bit range, and -1 and 0, come back as plain values; none of them is taken
  // for a failure.
  for (std::int16_t value :
       {std::int16_t{-1}, std::int16_t{0}, std::int16_t{32767}, std::int16_t{-32768}}) {
    fake->queueResult(4, Variant::i2(value));
    EXPECT_EQ(spirit.ReadValue(9, 0), value);
  }
  // A 32-bit answer is accepted for a 16-bit result when the value fits, as -5 does.
  fake->queueResult(4, Variant::i4(-5));
  EXPECT_EQ(spirit.ReadValue(9, 0), -5);
  // This operation returns a number, so 3 must stay 3 and not shrink to true.
  fake->queueResult(6, Variant::i2(3));
  EXPECT_EQ(spirit.CloseTaskBlock(), 3);
}

TEST_F(SpiritOperations, OutputListsPassUnchanged) {
  // "02" and "20" show that the order is kept, "" and "9x" that nothing is checked or dropped on
  // the way. The last entry holds a two-byte UTF-8 character, which must survive the trip to a
  // BSTR and back.
  for (const char* list : {"02", "20", "012", "0", "", "9x", "0\xC3\xA4"}) {
    SCOPED_TRACE(list);
    fake->calls.clear();
    spirit.SwitchOff(list);
    ASSERT_EQ(fake->calls.size(), 1u);
    EXPECT_EQ(fake->calls[0].args[0].toBstr().toUtf8(), list);
  }
}

TEST_F(SpiritOperations, EnumerationPropertiesGoByPropertyGetAndPut) {
  fake->setResult(2, Variant::i4(3));
  EXPECT_EQ(spirit.LinkType(), 3);
  spirit.SetPBrick(1);
  spirit.SetComPortNo(4);
  ASSERT_EQ(fake->calls.size(), 3u);
  EXPECT_EQ(fake->calls[0].dispid, 2);
  EXPECT_EQ(fake->calls[0].kind, kel::com::InvokeKind::propertyGet);
  EXPECT_EQ(fake->calls[1].dispid, 3);
  EXPECT_EQ(fake->calls[1].kind, kel::com::InvokeKind::propertyPut);
  // Property values travel as 32-bit integers, unlike the 16-bit arguments of the operations.
  EXPECT_EQ(fake->calls[1].args, std::vector<Variant>{Variant::i4(1)});
  EXPECT_EQ(fake->calls[2].dispid, 1);
}

TEST_F(SpiritOperations, ControlIsLoadedWithThePersistedState) {
  // The fixture's constructor call has already loaded the state; no operation is needed to trigger
  // it.
  EXPECT_EQ(fake->loads, 1);
  EXPECT_EQ(fake->loadedState, std::vector<std::uint8_t>(kel::test::kSpirit1State.bytes().begin(),
                                                         kel::test::kSpirit1State.bytes().end()));
}

}  // namespace
}  // namespace kel::brick
