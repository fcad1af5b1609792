// The dispatch interface as any client sees it: members, argument counts and types, results, the
// interfaces the object answers, and the fault plan that rides on the same path.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/com/events.h"
#include "platform/com/persist.h"
#include "platform/view/view_object.h"
#include "simulator/fault_plan.h"
#include "tests/simulator/sim_test_support.h"
#include "tests/simulator/valid_calls.h"

namespace kel::sim::test {
namespace {

// Drives the simulated brick through its dispatch interface and checks what a client gets back:
// result codes, result types, coercion of arguments and the interfaces on offer. A table of
// operations with their argument count and types feeds the parameterized tests, which run once per
// operation and build their arguments from it. The remaining tests cover behaviour across
// operations, including planned faults, which are queued on the fixture and take the place of the
// real call. Many tests also look at the outputs or the link afterwards, because a refused call
// must leave the brick as it was.
struct Member {
  com::DispId id;
  const char* name;
  int arity;
  bool takesList;
  bool returnsI2;
};
void PrintTo(const Member& c, std::ostream* out) {
  *out << c.name;
}

// The 26 operations, as the binding declares them.
const Member kMembers[] = {
    {op::ReadValue, "ReadValue", 2, false, true},
    {op::CloseTaskBlock, "CloseTaskBlock", 0, false, true},
    {op::RunTask, "RunTask", 1, false, false},
    {op::SwitchOn, "SwitchOn", 1, true, false},
    {op::SwitchOff, "SwitchOff", 1, true, false},
    {op::SetDirectionA, "SetDirectionA", 1, true, false},
    {op::SetDirectionB, "SetDirectionB", 1, true, false},
    {op::OpenLink, "OpenLink", 0, false, false},
    {op::SetVariable, "SetVariable", 3, false, false},
    {op::AddToVariable, "AddToVariable", 3, false, false},
    {op::ProbeLinkA, "ProbeLinkA", 0, false, false},
    {op::OpenTaskBlock, "OpenTaskBlock", 1, false, false},
    {op::SetupSensor, "SetupSensor", 2, false, false},
    {op::SetupSensorMode, "SetupSensorMode", 3, false, false},
    {op::SelectProgram, "SelectProgram", 1, false, false},
    {op::OpenElseBranch, "OpenElseBranch", 0, false, false},
    {op::CloseIfBlock, "CloseIfBlock", 0, false, false},
    {op::CloseRepeatBlock, "CloseRepeatBlock", 0, false, false},
    {op::CloseWhileBlock, "CloseWhileBlock", 0, false, false},
    {op::OpenIfBlock, "OpenIfBlock", 5, false, false},
    {op::OpenWhileBlock, "OpenWhileBlock", 5, false, false},
    {op::Delay, "Delay", 2, false, false},
    {op::OpenRepeatBlock, "OpenRepeatBlock", 2, false, false},
    {op::ProbeLinkB, "ProbeLinkB", 0, false, false},
    {op::ProbeLinkC, "ProbeLinkC", 0, false, false},
    {op::CloseLink, "CloseLink", 0, false, false},
};

// Builds arguments that are valid in type for any count, even one above the member's arity, so
// that a refusal can only be due to the number of arguments.
std::vector<com::Variant> argsFor(const Member& member, int count) {
  std::vector<com::Variant> args;
  for (int i = 0; i < count; ++i) args.push_back(member.takesList ? Str("0") : I2(0));
  return args;
}

class MemberTest : public ControlFixture, public ::testing::WithParamInterface<Member> {};

TEST_P(MemberTest, AWrongArgumentCountIsRefusedBeforeAnythingHappens) {
  const Member& member = GetParam();
  ok(op::OpenLink);
  // Tries one too few, one too many and four too many: 4, 6 and 9 for an arity of 5. For an arity
  // of 0 the first count is -1 and is skipped.
  for (const int count : {member.arity - 1, member.arity + 1, member.arity + 4}) {
    if (count < 0) continue;
    SCOPED_TRACE(std::to_string(count) + " arguments");
    EXPECT_EQ(invoke(member.id, argsFor(member, count)).code, com::hr::badParamCount);
  }
  EXPECT_EQ(outputs(), "fff");
  // CloseLink is one of the parameters, so a wrong count that was ignored would show here as a
  // closed link.
  EXPECT_TRUE(brick().linkOpen()) << "not even CloseLink acted";
}

// Spoils one position at a time and leaves the others valid, so each argument is shown to be
// checked by itself. Members without arguments skip the loop and only have their outputs checked.
TEST_P(MemberTest, AnArgumentThatCannotBeCoercedIsATypeMismatch) {
  const Member& member = GetParam();
  ok(op::OpenLink);
  for (int position = 0; position < member.arity; ++position) {
    SCOPED_TRACE("argument " + std::to_string(position));
    // A number in a string, or nothing, is a number by the standard coercion; a word is not.
    for (const com::Variant& wrong : {member.takesList ? I2(0) : Str("one")}) {
      std::vector<com::Variant> args = argsFor(member, member.arity);
      args[static_cast<std::size_t>(position)] = wrong;
      EXPECT_EQ(invoke(member.id, args).code, com::hr::typeMismatch);
    }
    if (!member.takesList) {
      std::vector<com::Variant> args = argsFor(member, member.arity);
      // 40000 is a number but lies above 32767, the largest signed 16-bit value, so the answer is
      // overflow and not a type mismatch. List members are left out because they take a string.
      args[static_cast<std::size_t>(position)] = com::Variant::i4(40000);
      EXPECT_EQ(invoke(member.id, args).code, com::hr::overflow);
    }
  }
  EXPECT_EQ(outputs(), "fff");
}

// The argument count and types are right here, which leaves the invoke kind as the only ground for
// refusal.
TEST_P(MemberTest, IsAMethodOnly) {
  const Member& member = GetParam();
  for (const auto kind : {com::InvokeKind::propertyGet, com::InvokeKind::propertyPut}) {
    EXPECT_EQ(invoke(member.id, argsFor(member, member.arity), kind).code, com::hr::memberNotFound);
  }
}

// The member's name becomes the test's name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dispatch, MemberTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

using DispatchFixture = ControlFixture;

// Sends the calls in list order to one brick, so each runs in the state the earlier ones left. A
// new operation needs an entry both in kMembers and in kOneValidCallEach, or the size check at the
// end fails.
TEST_F(DispatchFixture, EveryOperationAnswersWithItsDeclaredType) {
  std::set<com::DispId> seen;
  for (const ValidCall& valid : kOneValidCallEach) {
    const Call& call = valid.call;
    const Member* member = nullptr;
    for (const Member& m : kMembers) {
      if (m.id == call.member) member = &m;
    }
    ASSERT_NE(member, nullptr);
    SCOPED_TRACE(member->name);
    const com::Variant result = ok(call.member, call.args);
    EXPECT_EQ(result.type(), member->returnsI2 ? com::VarType::i2 : com::VarType::boolean);
    if (!member->returnsI2) {
      EXPECT_EQ(result.boolBits(), -1) << "true is all bits set";
    }
    seen.insert(call.member);
  }
  // A set ignores duplicates, and each call was found in kMembers, so equal sizes mean that no
  // operation was left out.
  EXPECT_EQ(seen.size(), std::size(kMembers));
  EXPECT_EQ(brick().variable(0), 2);
}

// The answer is the same with and without arguments, so an unknown id is reported as such and not
// as a wrong count. The ids include gaps between known members, negative numbers and both ends of
// the 32-bit range.
TEST_F(DispatchFixture, UnknownMembersAreNotFound) {
  for (const com::DispId member : {0, 5, 7, 13, 21, 86, 1000, -1, -4, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(member);
    EXPECT_EQ(invoke(member, {}).code, com::hr::memberNotFound);
    EXPECT_EQ(invoke(member, {I2(1), Str("0")}).code, com::hr::memberNotFound);
    EXPECT_EQ(invoke(member, {}, com::InvokeKind::propertyGet).code, com::hr::memberNotFound);
  }
  // The member exists, but a kind of 0 has no flag set and so asks for nothing it offers.
  EXPECT_EQ(invoke(op::OpenLink, {}, static_cast<com::InvokeKind>(0)).code,
            com::hr::memberNotFound);
}

TEST_F(DispatchFixture, IntegersOfOtherTypesAreCoercedToSixteenBits) {
  ok(op::OpenLink);
  EXPECT_EQ(ok(op::SelectProgram, {com::Variant::i4(3)}), com::Variant::boolean(true));
  EXPECT_EQ(brick().selectedProgram(), 3);
  // A boolean true is -1 in its 16 bits, and coercion keeps that value rather than turning it into
  // 1.
  ok(op::SetVariable, {I2(0), I2(2), com::Variant::boolean(true)});
  EXPECT_EQ(brick().variable(0), -1);
  // A method called as method-or-get, as some clients do, is still a method call.
  const auto both = static_cast<com::InvokeKind>(3);
  EXPECT_EQ(invoke(op::ProbeLinkA, {}, both).result, com::Variant::boolean(true));
}

TEST_F(DispatchFixture, ResultAndErrorInformationMayBeLeftOut) {
  EXPECT_EQ(dispatch->invoke(op::OpenLink, com::InvokeKind::method, {}, nullptr, nullptr),
            com::hr::ok);
  // No IF block is open, so the call is refused, and the code must still come back when there is
  // no place for the details.
  EXPECT_EQ(dispatch->invoke(op::CloseIfBlock, com::InvokeKind::method, {}, nullptr, nullptr),
            com::hr::exception);
  EXPECT_TRUE(brick().linkOpen());
}

TEST_F(DispatchFixture, TheObjectAnswersEachOfItsInterfaces) {
  com::ComPtr<com::Dispatch> own;
  ASSERT_EQ(object->queryInterface(brick_interface::kDSpiritIid, own.putVoid()), com::hr::ok);
  EXPECT_EQ(own.get(), dispatch.get()) << "the control's own interface is its dispatch";
  com::ComPtr<com::PersistData> persist;
  com::ComPtr<com::EventSource> events;
  com::ComPtr<view::ViewObject> view;
  EXPECT_EQ(object.query(persist), com::hr::ok);
  EXPECT_EQ(object.query(events), com::hr::ok);
  EXPECT_EQ(object.query(view), com::hr::ok);
  com::ComPtr<com::Unknown> other;
  EXPECT_EQ(object->queryInterface(brick_interface::kDSpiritEventsIid, other.putVoid()),
            com::hr::noInterface);
  EXPECT_FALSE(other);

  com::ClassRegistry registry;
  EXPECT_FALSE(registry.contains(brick_interface::kSpiritClsid));
  registerSimulatedBrick(registry);
  EXPECT_TRUE(registry.contains(brick_interface::kSpiritClsid));
}

TEST_F(DispatchFixture, PlannedFaultsFallOnTheChosenCallsOnly) {
  using Fault = FaultPlan;
  ok(op::OpenLink);
  // The numbers after the fault are the first call it falls on and how many calls it lasts: the
  // second SwitchOn only, then the first two SwitchOff calls. Calls are counted per member, so the
  // SwitchOn calls below do not use up the SwitchOff fault.
  faults().add(op::SwitchOn, Fault::failWith(com::hr::fail), 2);
  faults().add(op::SwitchOff, Fault::raise("Planned trouble."), 1, 2);
  faults().add(op::ReadValue, Fault::answerWith(I2(-7)), 1, FaultPlan::kEveryCall);

  EXPECT_EQ(invoke(op::SwitchOn, {Str("0")}).code, com::hr::ok);
  EXPECT_EQ(invoke(op::SwitchOn, {Str("1")}).code, com::hr::fail);
  EXPECT_EQ(invoke(op::SwitchOn, {Str("2")}).code, com::hr::ok);
  EXPECT_EQ(outputs(), "FfF") << "the failed call was not carried out";

  for (int i = 0; i < 2; ++i) {
    const Answer answer = invoke(op::SwitchOff, {Str("0")});
    EXPECT_EQ(answer.code, com::hr::exception);
    EXPECT_EQ(answer.excep.description, "Planned trouble.");
    EXPECT_EQ(answer.excep.source, kErrorSource);
  }
  EXPECT_EQ(invoke(op::SwitchOff, {Str("0")}).code, com::hr::ok);

  for (int i = 0; i < 3; ++i) EXPECT_EQ(ok(op::ReadValue, {I2(2), I2(5)}), I2(-7));
  // A planned fault takes effect before the arguments are looked at.
  EXPECT_EQ(ok(op::ReadValue, {Str("junk")}), I2(-7));
  faults().clear();
  EXPECT_EQ(ok(op::ReadValue, {I2(2), I2(5)}), I2(5));
}

// Both faults are planned for the next call. The first one added takes it, and the second waits
// for the call after that instead of being lost. The third call reaches the brick, whose link was
// not opened, and gets false.
TEST_F(DispatchFixture, TwoFaultsOnOneCallTakeTurns) {
  faults().add(op::ProbeLinkA, FaultPlan::raise("first"));
  faults().add(op::ProbeLinkA, FaultPlan::raise("second"));
  EXPECT_EQ(refused(op::ProbeLinkA), "first");
  EXPECT_EQ(refused(op::ProbeLinkA), "second");
  EXPECT_EQ(ok(op::ProbeLinkA), com::Variant::boolean(false));
}

// A planned answer returns success with the given result but skips the real work. The fault lasts
// for one call, so the second CloseTaskBlock closes the block that is still open and completes the
// download.
TEST_F(DispatchFixture, AnAnsweredDownloadIsNotCarriedOut) {
  ok(op::OpenLink);
  faults().add(op::CloseTaskBlock, FaultPlan::answerWith(I2(1)));
  ok(op::OpenTaskBlock, {I2(0)});
  EXPECT_EQ(ok(op::CloseTaskBlock), I2(1));
  EXPECT_FALSE(brick().downloaded(0, 0));
  EXPECT_EQ(ok(op::CloseTaskBlock), I2(0)) << "the task block is still open";
  EXPECT_TRUE(brick().downloaded(0, 0));
}

}  // namespace
}  // namespace kel::sim::test
