// Beyond the four examples: random programs of every command, operand kind, relation, sensor
// setting and nesting, sent to the simulated brick, read back from its program view and
// compiled, give the calls that were sent. A word the view writes that the language does not
// read, or reads into other values, fails here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/form1_definition.h"
#include "brick/spirit.h"
#include "language/compile.h"
#include "language/download.h"
#include "panel/panel_model.h"
#include "panel/program_view.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/language/language_test_support.h"

namespace kel::language::test {
namespace {

using brick_interface::Op;

// Random call lists are made here directly, not as text, and serve as the reference for a loop
// through the whole chain: download to the simulated brick, the panel's listing of it, and compile
// on that listing. The generator therefore keeps to the forms that listing and language share,
// with tasks in rising order and outputs sorted, so that a difference at the end points to the
// view or the language and not to the input. The seed alone decides the program, which lets a
// failing one be repeated.
class RandomProgram {
 public:
  explicit RandomProgram(std::uint32_t seed) : random_(seed) {}

  std::vector<Call> calls() {
    std::vector<Call> calls{{Op::OpenLink, {}}, {Op::SelectProgram, {n(pick(0, 4))}}};
    int task = pick(-1, 6);
    // Ends early once task 9 is used, since pick(10, 9) would break the rule that low is not above
    // high. The start is at most 6, so at least one task is made.
    for (int count = pick(1, 3); count > 0 && task < 9; --count) {
      task = pick(task + 1, 9);  // the view lists a program's tasks by number
      calls.push_back({Op::OpenTaskBlock, {n(task)}});
      body(calls, 0);
      calls.push_back({Op::CloseTaskBlock, {}});
    }
    return calls;
  }

 private:
  // Arguments hold 16-bit numbers, not int. The callers stay within -32768 to 32767, so the cast
  // loses nothing.
  static Argument n(int value) { return static_cast<std::int16_t>(value); }
  // Both ends are included. The standard leaves the algorithm of the distribution open, so a seed
  // may give another program with another standard library.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // A pair of kind and value: 0 for a variable, 9 for an input counted from 0, 2 for a constant.
  // One constant in four comes from the full 16-bit range, the others are small.
  std::vector<Argument> operand() {
    switch (pick(0, 2)) {
      case 0:
        return {n(0), n(pick(0, 31))};
      case 1:
        return {n(9), n(pick(0, 2))};
      default:
        return {n(2), n(pick(0, 3) == 0 ? pick(-32768, 32767) : pick(-20, 20))};
    }
  }

  // Five values, as the while and if calls take them: left operand, relation, right operand.
  std::vector<Argument> condition() {
    std::vector<Argument> args = operand();
    args.push_back(n(pick(0, 3)));
    for (Argument& a : operand()) args.push_back(a);
    return args;
  }

  // May stay empty, which the language writes as "none". Sorted because compile sorts too: "on C
  // A" comes back as "02".
  Argument outputs() {
    std::string list;  // the view names each output once, in order
    for (char output = '0'; output <= '2'; ++output) {
      if (pick(0, 1)) list += output;
    }
    return list;
  }

  void body(std::vector<Call>& calls, int depth) {
    for (int count = pick(0, 4); count > 0; --count) {
      // From depth 4 on the blocks are left out, which ends the recursion. Kinds 11 and 12 both
      // fall to the default, so an if is twice as likely as a repeat or a while.
      const int kind = pick(0, depth < 4 ? 12 : 8);
      switch (kind) {
        case 0:
          calls.push_back({Op::SwitchOn, {outputs()}});
          break;
        case 1:
          calls.push_back({Op::SwitchOff, {outputs()}});
          break;
        case 2:
          calls.push_back({Op::SetDirectionA, {outputs()}});
          break;
        case 3:
          calls.push_back({Op::SetDirectionB, {outputs()}});
          break;
        case 4:
          calls.push_back({Op::Delay, operand()});
          break;
        case 5:
        case 6: {
          std::vector<Argument> args{n(pick(0, 31))};
          for (Argument& a : operand()) args.push_back(a);
          calls.push_back({kind == 5 ? Op::SetVariable : Op::AddToVariable, args});
          break;
        }
        case 7:
          calls.push_back({Op::SetupSensor, {n(pick(0, 2)), n(std::vector{0, 1, 3}[pick(0, 2)])}});
          break;
        case 8:
          // The picks inside braces run from left to right by the rules of the language, so the
          // order in which they draw on the generator is fixed.
          calls.push_back({Op::SetupSensorMode,
                           {n(pick(0, 2)), n(pick(0, 4)), n(pick(0, 1) ? 0 : pick(0, 31))}});
          break;
        case 9:
          calls.push_back({Op::OpenRepeatBlock, operand()});
          body(calls, depth + 1);
          calls.push_back({Op::CloseRepeatBlock, {}});
          break;
        case 10:
          calls.push_back({Op::OpenWhileBlock, condition()});
          body(calls, depth + 1);
          calls.push_back({Op::CloseWhileBlock, {}});
          break;
        default:
          calls.push_back({Op::OpenIfBlock, condition()});
          body(calls, depth + 1);
          if (pick(0, 1)) {
            calls.push_back({Op::OpenElseBranch, {}});
            body(calls, depth + 1);
          }
          calls.push_back({Op::CloseIfBlock, {}});
      }
    }
  }

  std::mt19937 random_;
};

// Fills in the calls alone, as callsText reads nothing else; both sides of the comparison are thus
// written by the same function.
std::string textOf(const std::vector<Call>& calls) {
  Compiled compiled;
  compiled.calls = calls;
  return callsText(compiled);
}

TEST(ListingRoundTrip, RandomProgramsReadBackFromTheViewAsTheyWereSent) {
  int marked = 0;  // runs whose view showed a block's mark
  int empty = 0;   // programs with a block that holds no command
  for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Compiled sent;
    sent.calls = RandomProgram(seed).calls();
    com::ClassRegistry registry;
    sim::registerSimulatedBrick(registry);
    brick::TSpirit spirit("Spirit1", registry, app::form1::kSpirit1State);
    download(sent, spirit);
    com::ComPtr<sim::PanelAccess> panel;
    com::check(com::ComPtr<com::Unknown>::retain(&spirit.control()).query(panel));
    const panel::PanelModel model(panel->runtime());
    const std::string view = panel::programText(model.program());

    const Compiled read = compile(view);
    // A warning may stand beside the calls (a repeat of 0 times, a wait below zero).
    ASSERT_EQ(errorsText(read), "") << view;
    ASSERT_EQ(callsText(read), textOf(sent.calls)) << view;
    if (view.find("  nothing\n") != std::string::npos) ++empty;

    // Running, the view marks the blocks' passes and tests in comments: the same program still.
    sim::Brick& brick = panel->runtime().brick();
    for (const auto& listed : model.program().tasks) brick.startTask(listed.task);
    brick.advanceBy(std::chrono::milliseconds(1 + seed % 700));
    const std::string running = panel::programText(model.program());
    const Compiled readRunning = compile(running);
    ASSERT_EQ(errorsText(readRunning), "") << running;
    ASSERT_EQ(callsText(readRunning), textOf(sent.calls)) << running;
    if (running.find("  # ") != std::string::npos) ++marked;
  }
  EXPECT_GT(marked, 300) << "too few runs reached a block for the marks to be read back";
  EXPECT_GT(empty, 200) << "too few programs had an empty block for \"nothing\" to be read back";
}

}  // namespace
}  // namespace kel::language::test
