#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "brick/spirit.h"
#include "tests/support/recording_control.h"

namespace {

using kel::com::Variant;
using kel::com::VarType;

// One row per operation: how the program calls it, and what must reach the control.
struct OperationCase {
  const char* name;
  kel::com::DispId dispid;
  std::function<void(TSpirit&)> call;
  std::vector<Variant> args;
};

std::vector<OperationCase> allOperations() {
  auto s = [](const char* text) { return Variant::bstr(text); };
  auto i = [](std::int16_t v) { return Variant::i2(v); };
  return {
      {"ReadValue", 4, [](TSpirit& b) { b.ReadValue(9, 2); }, {i(9), i(2)}},
      {"CloseTaskBlock", 6, [](TSpirit& b) { b.CloseTaskBlock(); }, {}},
      {"RunTask", 14, [](TSpirit& b) { b.RunTask(0); }, {i(0)}},
      {"SwitchOn", 17, [](TSpirit& b) { b.SwitchOn("012"); }, {s("012")}},
      {"SwitchOff", 18, [](TSpirit& b) { b.SwitchOff("02"); }, {s("02")}},
      {"SetDirectionA", 19, [](TSpirit& b) { b.SetDirectionA("0"); }, {s("0")}},
      {"SetDirectionB", 20, [](TSpirit& b) { b.SetDirectionB("2"); }, {s("2")}},
      {"OpenLink", 22, [](TSpirit& b) { b.OpenLink(); }, {}},
      {"SetVariable", 25, [](TSpirit& b) { b.SetVariable(3, 2, 1); }, {i(3), i(2), i(1)}},
      {"AddToVariable", 27, [](TSpirit& b) { b.AddToVariable(3, 2, -7); }, {i(3), i(2), i(-7)}},
      {"ProbeLinkA", 37, [](TSpirit& b) { b.ProbeLinkA(); }, {}},
      {"OpenTaskBlock", 39, [](TSpirit& b) { b.OpenTaskBlock(0); }, {i(0)}},
      {"SetupSensor", 42, [](TSpirit& b) { b.SetupSensor(1, 3); }, {i(1), i(3)}},
      {"SetupSensorMode", 43, [](TSpirit& b) { b.SetupSensorMode(1, 4, 30); }, {i(1), i(4), i(30)}},
      {"SelectProgram", 48, [](TSpirit& b) { b.SelectProgram(3); }, {i(3)}},
      {"OpenElseBranch", 51, [](TSpirit& b) { b.OpenElseBranch(); }, {}},
      {"CloseIfBlock", 52, [](TSpirit& b) { b.CloseIfBlock(); }, {}},
      {"CloseRepeatBlock", 53, [](TSpirit& b) { b.CloseRepeatBlock(); }, {}},
      {"CloseWhileBlock", 54, [](TSpirit& b) { b.CloseWhileBlock(); }, {}},
      {"OpenIfBlock",
       55,
       [](TSpirit& b) { b.OpenIfBlock(9, 0, 2, 2, 1); },
       {i(9), i(0), i(2), i(2), i(1)}},
      {"OpenWhileBlock",
       56,
       [](TSpirit& b) { b.OpenWhileBlock(0, 3, 1, 2, 11); },
       {i(0), i(3), i(1), i(2), i(11)}},
      {"Delay", 59, [](TSpirit& b) { b.Delay(2, 500); }, {i(2), i(500)}},
      {"OpenRepeatBlock", 60, [](TSpirit& b) { b.OpenRepeatBlock(2, 5); }, {i(2), i(5)}},
      {"ProbeLinkB", 77, [](TSpirit& b) { b.ProbeLinkB(); }, {}},
      {"ProbeLinkC", 79, [](TSpirit& b) { b.ProbeLinkC(); }, {}},
      {"CloseLink", 85, [](TSpirit& b) { b.CloseLink(); }, {}},
  };
}

class SpiritOperations : public testing::Test {
 protected:
  kel::test::FakeBrick fake;
  TSpirit spirit{"Spirit1", fake.registry, kel::test::kSpirit1State};
};

TEST_F(SpiritOperations, EachArrivesWithItsDispidArgumentsAndTypesInOrder) {
  const auto cases = allOperations();
  ASSERT_EQ(cases.size(), spirit::kOperations.size());
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.name);
    // The table the binding is made from says the same.
    EXPECT_EQ(spirit::kOperations[n].name, c.name);
    EXPECT_EQ(spirit::kOperations[n].dispid, c.dispid);
    EXPECT_EQ(spirit::kOperations[n].arity, c.args.size());

    fake->calls.clear();
    c.call(spirit);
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

TEST_F(SpiritOperations, ResultsAreConvertedNotJudged) {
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
  for (std::int16_t value :
       {std::int16_t{-1}, std::int16_t{0}, std::int16_t{32767}, std::int16_t{-32768}}) {
    fake->queueResult(4, Variant::i2(value));
    EXPECT_EQ(spirit.ReadValue(9, 0), value);
  }
  fake->queueResult(4, Variant::i4(-5));
  EXPECT_EQ(spirit.ReadValue(9, 0), -5);
  fake->queueResult(6, Variant::i2(3));
  EXPECT_EQ(spirit.CloseTaskBlock(), 3);
}

TEST_F(SpiritOperations, OutputListsPassUnchanged) {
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
  EXPECT_EQ(fake->calls[1].args, std::vector<Variant>{Variant::i4(1)});
  EXPECT_EQ(fake->calls[2].dispid, 1);
}

TEST_F(SpiritOperations, ControlIsLoadedWithThePersistedState) {
  EXPECT_EQ(fake->loads, 1);
  EXPECT_EQ(fake->loadedState, std::vector<std::uint8_t>(kel::test::kSpirit1State.bytes().begin(),
                                                         kel::test::kSpirit1State.bytes().end()));
}

}  // namespace
