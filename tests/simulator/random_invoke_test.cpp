// Random calls of every shape at the control, with a person poking the brick in between: the
// control must never crash, and must answer only with its documented codes and sentences.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

// Every sentence the control may refuse a call with.
const std::vector<std::regex>& documentedRefusals() {
  // The lambda runs once, on the first call, and the compiled patterns live until the program
  // ends. Compiling a std::regex is costly, and the random loop looks a sentence up for every
  // refused call, so the list must not be rebuilt each time.
  static const std::vector<std::regex> patterns = [] {
    const char* texts[] = {
        R"(The brick does not answer\.)",
        R"(The link to the brick is not open\.)",
        R"(The output list names ('.'|U\+[0-9A-F]{4}), which is not an output: use the digits 0, 1 and 2\.)",
        R"(Operand kind -?\d+ is not known: use 0 \(variable\), 2 \(constant\) or 9 \(sensor value\)\.)",
        R"((Variable|Sensor|Program|Task) -?\d+ does not exist: (variables|sensors|programs|tasks) are numbered 0 to \d+\.)",
        R"(Relation -?\d+ is not known: use 0 \(greater\), 1 \(less\), 2 \(equal\) or 3 \(not equal\)\.)",
        R"(Sensor kind -?\d+ is not available: use 0 \(none\), 1 \(touch\) or 3 \(light\)\.)",
        R"(Sensor mode -?\d+ is not available: use 0 \(raw\), 1 \(boolean\), 2 \(transition count\), 3 \(pulse count\) or 4 \(percent\)\.)",
        R"(Sensor mode parameter -?\d+ is out of range 0 to 31\.)",
        R"(Task \d of program \d has not been downloaded\.)",
        R"(\w+ is only allowed inside a task block\.)",
        R"((SelectProgram|RunTask) is not allowed while task block \d is open\.)",
        R"(OpenTaskBlock is not allowed while task block \d is still open\.)",
        R"(\w+ without an open (WHILE|REPEAT|IF) block\.)",
        R"(\w+ does not match the open (WHILE|REPEAT|IF) block\.)",
        R"(OpenElseBranch is only allowed inside an IF block\.)",
        R"(OpenElseBranch: this IF block has its ELSE branch already\.)",
        R"(CloseTaskBlock without an open task block\.)",
        R"(CloseTaskBlock while a (WHILE|REPEAT|IF) block is still open\.)",
        R"((ComPortNo|LinkType|PBrick) -?\d+ is not valid: use .+\.)",
    };
    std::vector<std::regex> compiled;
    for (const char* text : texts) compiled.emplace_back(text);
    return compiled;
  }();
  return patterns;
}

// Uses regex_match and not regex_search, so a pattern must cover the whole sentence. A known
// sentence with extra words before or after it counts as undocumented. The patterns are tried in
// order and the first match ends the search.
bool documented(const std::string& text) {
  for (const std::regex& pattern : documentedRefusals()) {
    if (std::regex_match(text, pattern)) return true;
  }
  return false;
}

// What Chaos::args needs to build a plausible call: `arity` is the argument count it mostly keeps
// to, and `takesList` makes the arguments strings of output digits instead of numbers.
struct Shape {
  com::DispId id;
  int arity;
  bool takesList;
};

// Rows are drawn with equal chance, so a row added here changes what each seed produces from then
// on. The three properties are left out, because the test draws them in a branch of its own with a
// property kind.
const Shape kShapes[] = {
    {op::ReadValue, 2, false},       {op::CloseTaskBlock, 0, false},
    {op::RunTask, 1, false},         {op::SwitchOn, 1, true},
    {op::SwitchOff, 1, true},        {op::SetDirectionA, 1, true},
    {op::SetDirectionB, 1, true},    {op::OpenLink, 0, false},
    {op::SetVariable, 3, false},     {op::AddToVariable, 3, false},
    {op::ProbeLinkA, 0, false},      {op::OpenTaskBlock, 1, false},
    {op::SetupSensor, 2, false},     {op::SetupSensorMode, 3, false},
    {op::SelectProgram, 1, false},   {op::OpenElseBranch, 0, false},
    {op::CloseIfBlock, 0, false},    {op::CloseRepeatBlock, 0, false},
    {op::CloseWhileBlock, 0, false}, {op::OpenIfBlock, 5, false},
    {op::OpenWhileBlock, 5, false},  {op::Delay, 2, false},
    {op::OpenRepeatBlock, 2, false}, {op::ProbeLinkB, 0, false},
    {op::ProbeLinkC, 0, false},      {op::CloseLink, 0, false},
};

// All random choices come from one generator, so a seed fixes the whole run as long as the draws
// happen in the same order. Adding, removing or reordering a draw shifts every later one. The
// standard leaves the algorithm of uniform_int_distribution open, so another standard library may
// give another sequence for the same seed.
class Chaos {
 public:
  explicit Chaos(std::uint32_t seed) : random_(seed) {}

  // Gives 0 to n - 1, both included. `n` must be at least 1, since with 0 the bounds would be 0
  // and -1, which the distribution does not allow.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(int percent) { return below(100) < percent; }

  // Four draws in five come from a short table of small codes, limits and their neighbours, such
  // as 31 and 32 around the last variable number. The rest spread evenly over 16 bits:
  // below(65536) - 32768 runs from -32768 to 32767, so the cast loses nothing.
  std::int16_t number() {
    static constexpr std::int16_t kTelling[] = {0,  1,  2,  3,  4,   5,     9,     10,
                                                11, 31, 32, -1, 100, 32767, -32768};
    if (chance(80)) return kTelling[below(static_cast<int>(std::size(kTelling)))];
    return static_cast<std::int16_t>(below(65536) - 32768);
  }
  // Builds zero to four characters, so the empty list occurs too. Six of the ten characters are
  // the valid digits 0, 1 and 2; the others provoke the refusal that names a wrong output.
  std::string list() {
    static constexpr char kCharacters[] = "0120123x9 ";
    std::string text;
    // sizeof counts the terminating zero of the literal, and the - 1 keeps that character from
    // being drawn.
    for (int n = below(5); n > 0; --n) text += kCharacters[below(sizeof kCharacters - 1)];
    return text;
  }
  // Draws a value without regard to what the member expects. The 32-bit case runs from -100000 to
  // 99999, so it often lies outside the 16-bit range, and the default Variant() stands for an
  // argument without a value.
  com::Variant any() {
    switch (below(5)) {
      case 0:
        return com::Variant::i4(below(200000) - 100000);
      case 1:
        return com::Variant::boolean(chance(50));
      case 2:
        return com::Variant::bstr(list());
      case 3:
        return com::Variant();
      default:
        return I2(number());
    }
  }
  std::vector<com::Variant> args(const Shape& shape) {
    // In 15 of 100 calls the count is drawn from 0 to 6 instead, which can still hit the right
    // arity by chance.
    const int count = chance(85) ? shape.arity : below(7);
    std::vector<com::Variant> out;
    for (int i = 0; i < count; ++i) {
      if (chance(8)) {
        out.push_back(any());
      } else {
        out.push_back(shape.takesList ? com::Variant::bstr(list()) : I2(number()));
      }
    }
    return out;
  }

  // A well-formed task body, so that random programs reach the interpreter too: random
  // commands and operands, blocks nested up to `depth`, loops that may or may not ever wait.
  void body(std::vector<Call>& out, int depth) {
    for (int n = below(6); n > 0; --n) {
      // At depth 0 the choice stops at 5, which leaves out the three kinds of block. This ends the
      // recursion, because each nested body gets depth - 1.
      const int what = below(depth > 0 ? 9 : 6);
      switch (what) {
        case 0:
          out.push_back({op::SwitchOn, {com::Variant::bstr(validList())}});
          break;
        case 1:
          out.push_back({op::SwitchOff, {com::Variant::bstr(validList())}});
          break;
        case 2:
          out.push_back({chance(50) ? op::SetDirectionA : op::SetDirectionB,
                         {com::Variant::bstr(validList())}});
          break;
        case 3: {
          const Operand value = operand();
          out.push_back(
              {chance(50) ? op::SetVariable : op::AddToVariable,
               {I2(static_cast<std::int16_t>(below(32))), I2(kindCode(value)), I2(value.number)}});
          break;
        }
        case 4:
          out.push_back({op::Delay, {I2(2), I2(static_cast<std::int16_t>(below(30)))}});
          break;
        case 5:
          out.push_back({op::SetupSensor,
                         {I2(static_cast<std::int16_t>(below(3))),
                          I2(static_cast<std::int16_t>(below(2) * 2 + below(2)))}});
          break;
        case 6:
          // The count runs from 0 to 4, so a loop that must not run its body at all is among the
          // programs.
          out.push_back({op::OpenRepeatBlock, {I2(2), I2(static_cast<std::int16_t>(below(5)))}});
          body(out, depth - 1);
          out.push_back({op::CloseRepeatBlock, {}});
          break;
        case 7:
          out.push_back(condition(op::OpenWhileBlock));
          body(out, depth - 1);
          out.push_back({op::CloseWhileBlock, {}});
          break;
        // `what` is at most 8, so the default stands for 8 alone: the IF block, with an ELSE
        // branch half of the time. OpenElseBranch comes at most once per block and before its
        // CloseIfBlock, as the block rules demand.
        default:
          out.push_back(condition(op::OpenIfBlock));
          body(out, depth - 1);
          if (chance(50)) {
            out.push_back({op::OpenElseBranch, {}});
            body(out, depth - 1);
          }
          out.push_back({op::CloseIfBlock, {}});
          break;
      }
    }
  }

 private:
  // Unlike list(), this gives one to three valid digits and is never empty. A digit may repeat, as
  // in "11", so repeated outputs must be accepted.
  std::string validList() {
    std::string text;
    for (int n = 1 + below(3); n > 0; --n) text += static_cast<char>('0' + below(3));
    return text;
  }
  // Keeps variable numbers within 0 to 31 and sensor numbers within 0 to 2, so the operand itself
  // gives no ground for refusal. A constant may be any 16-bit number.
  Operand operand() {
    switch (below(3)) {
      case 0:
        return {OperandKind::variable, static_cast<std::int16_t>(below(32))};
      case 1:
        return {OperandKind::sensor, static_cast<std::int16_t>(below(3))};
      default:
        return {OperandKind::constant, number()};
    }
  }
  // The enumerator's value is sent as the operand kind code, so renumbering OperandKind would
  // change the calls made here.
  static std::int16_t kindCode(Operand operand) { return static_cast<std::int16_t>(operand.kind); }
  // Lays out the five arguments that WHILE and IF share: left kind, left number, relation, right
  // kind, right number. The relation stays within the four known codes, 0 to 3.
  Call condition(com::DispId open) {
    const Operand left = operand();
    const Operand right = operand();
    return {open,
            {I2(kindCode(left)), I2(left.number), I2(static_cast<std::int16_t>(below(4))),
             I2(kindCode(right)), I2(right.number)}};
  }

  std::mt19937 random_;
};

// The parameter is the seed for Chaos.
class RandomInvokeTest : public ControlFixture,
                         public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomInvokeTest, AnswersOnlyWithDocumentedCodesAndSentences) {
  Chaos chaos(GetParam());
  int accepted = 0, refusedCalls = 0, downloads = 0;
  for (int step = 0; step < 20'000; ++step) {
    // A person, and time, in between.
    if (chaos.chance(5)) brick().advanceBy(VirtualTime(chaos.below(2000)));
    // The switch is toggled, not set, so the brick stays off for about a hundred steps on average
    // before it comes back. Calls made meanwhile exercise the refusals of a brick that does not
    // answer.
    if (chaos.chance(1)) brick().switchPower(!brick().powered());
    if (chaos.chance(3)) brick().pressTouch(chaos.below(3), chaos.chance(50));
    // Levels run from -10 to 109, past both ends of the 0 to 100 scale.
    if (chaos.chance(3)) brick().setLightLevel(chaos.below(3), chaos.below(120) - 10);

    if (chaos.chance(2)) {
      // Now and then a well-formed download, run at once.
      const auto task = static_cast<std::int16_t>(chaos.below(10));
      // The link is opened first because an earlier random CloseLink may have left it closed.
      std::vector<Call> calls{{op::OpenLink, {}}, {op::OpenTaskBlock, {I2(task)}}};
      chaos.body(calls, 3);
      calls.push_back({op::CloseTaskBlock, {}});
      calls.push_back({op::RunTask, {I2(task)}});
      // Stops at the first refusal, because the later calls build on the earlier ones. If
      // OpenTaskBlock were refused and the loop went on, the body would land in whatever block the
      // random calls had open.
      for (const Call& call : calls) {
        const Answer answer = invoke(call);
        // Only the brick may refuse a well-formed download: it is off, or a task block of the
        // random calls was open.
        if (answer.code != com::hr::ok) {
          EXPECT_EQ(answer.code, com::hr::exception);
          EXPECT_TRUE(documented(answer.excep.description)) << answer.excep.description;
          break;
        }
      }
      // Counts attempts, including those that were refused part way.
      ++downloads;
    }

    com::DispId member = 0;
    com::InvokeKind kind = com::InvokeKind::method;
    std::vector<com::Variant> args;
    // Splits the steps into 80 percent known methods with mostly fitting arguments, 8 percent
    // property access, and 12 percent calls where member, kind and arguments are all arbitrary.
    const int pick = chaos.below(100);
    if (pick < 80) {
      const Shape& shape = kShapes[chaos.below(static_cast<int>(std::size(kShapes)))];
      member = shape.id;
      args = chaos.args(shape);
    } else if (pick < 88) {
      // Takes ids 1 to 3 with a get or a put. A put carries one value of arbitrary type, a get
      // carries none.
      member = 1 + chaos.below(3);
      kind = chaos.chance(50) ? com::InvokeKind::propertyGet : com::InvokeKind::propertyPut;
      if (kind == com::InvokeKind::propertyPut) args.push_back(chaos.any());
    } else {
      // Ids run from -10 to 109, so many name no member. Kinds 0 to 7 cover every combination of
      // the three lowest bits, including 0 and mixed kinds that a well-behaved client would not
      // send.
      member = chaos.below(120) - 10;
      kind = static_cast<com::InvokeKind>(chaos.below(8));
      for (int n = chaos.below(4); n > 0; --n) args.push_back(chaos.any());
    }

    const Answer answer = invoke(member, args, kind);
    // Adds the seed, step and member to each failure reported below, which is enough to find the
    // call again.
    SCOPED_TRACE("seed " + std::to_string(GetParam()) + " step " + std::to_string(step) +
                 " dispid " + std::to_string(member));
    switch (answer.code) {
      case com::hr::ok: {
        ++accepted;
        // The kind is tested as bits because it may be a mixture. Kind 6 contains bit 4 and counts
        // as a put, so the result must be empty; kind 3 lacks it and counts as a get, which must
        // give a 32-bit integer.
        const auto bits = static_cast<std::uint16_t>(kind);
        if (member >= op::ComPortNo && member <= op::PBrick) {
          // As the control reads the kind: a put when the put bit is there, else a get.
          EXPECT_EQ(answer.result.type(), (bits & 4) ? com::VarType::empty : com::VarType::i4);
        } else if (member == op::ReadValue || member == op::CloseTaskBlock) {
          EXPECT_EQ(answer.result.type(), com::VarType::i2);
          if (member == op::CloseTaskBlock) {
            // CloseTaskBlock reports the outcome of the download by value: 0 when it succeeded, 1
            // when the brick had no room for it.
            EXPECT_TRUE(answer.result == I2(0) || answer.result == I2(1));
          }
        } else {
          EXPECT_EQ(answer.result.type(), com::VarType::boolean);
        }
        break;
      }
      case com::hr::exception:
        ++refusedCalls;
        EXPECT_EQ(answer.excep.source, kErrorSource);
        EXPECT_TRUE(documented(answer.excep.description)) << answer.excep.description;
        break;
      // These codes say that the call did not fit the member. They carry no sentence to check and
      // count neither as accepted nor as refused.
      case com::hr::memberNotFound:
      case com::hr::badParamCount:
      case com::hr::typeMismatch:
      case com::hr::overflow:
        break;
      default:
        ADD_FAILURE() << "undocumented code " << answer.code;
    }
    // The first failure ends the run, since otherwise one fault could repeat through thousands of
    // steps and bury its cause.
    if (HasFailure()) return;
  }
  // The mix must reach the brick's logic, not bounce off the argument checks only.
  EXPECT_GT(accepted, 4000);
  EXPECT_GT(refusedCalls, 1000);
  RecordProperty("downloads", downloads);
  RecordProperty("commands", std::to_string(brick().commandsRun()));
  // Two percent of 20,000 steps is about 400 attempts, so 100 leaves ample room for chance.
  EXPECT_GT(downloads, 100);
  EXPECT_GT(brick().commandsRun(), 10'000u);
}

// Fixed seeds make a failure repeatable. Each one is a test of its own with a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomInvokeTest, ::testing::Values(1u, 2u, 3u, 20'240'501u));

}  // namespace
}  // namespace kel::sim::test
