// A download against a control that refuses: it stops at the refused call, names its line and
// keeps the control's words; a faulty text sends nothing at all.
#include "language/download.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1_definition.h"
#include "brick/spirit.h"
#include "language/compile.h"
#include "tests/app/expected_calls.h"
#include "tests/language/language_test_support.h"
#include "tests/support/recording_control.h"

namespace kel::language::test {
namespace {

using kel::test::Fault;

// Each test compiles a short text and downloads it through a real TSpirit whose control is a fake
// that records the calls it gets and can be told to refuse one. The tests then compare three views
// of the same download: the calls reported to the callback, the calls recorded by the fake, and
// the error thrown.
class DownloadTest : public ::testing::Test {
 protected:
  // Must stay above spirit: members are built in the order of declaration, and spirit is built
  // from fake.registry. Destruction runs the other way, so the fake outlives the control's user.
  kel::test::FakeBrick fake;
  brick::TSpirit spirit{"Spirit1", fake.registry, app::form1::kSpirit1State};
};

const char* const kBlink =
    "task 1\n"            // 1
    "  forward A\n"       // 2
    "  repeat 3 times\n"  // 3
    "    on A\n"          // 4
    "    wait 0.25 s\n";  // 5

TEST_F(DownloadTest, MakesEveryCallInOrderWithItsTypes) {
  std::vector<std::string> seen;
  // The callback sees the calls as the language holds them; expectCalls below checks what reached
  // the control, with argument types. "wait 0.25 s" arrives as 25 hundredths.
  download(compile(kBlink), spirit, [&](const Call& call) { seen.push_back(callText(call)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenLink()", "SelectProgram(3)", "OpenTaskBlock(1)",
                                            "SetDirectionA(\"0\")", "OpenRepeatBlock(2, 3)",
                                            "SwitchOn(\"0\")", "Delay(2, 25)", "CloseRepeatBlock()",
                                            "CloseTaskBlock()"}));
  using kel::test::I;
  using kel::test::S;
  kel::test::expectCalls(*fake, 0,
                         {{"OpenLink", 22, {}},
                          {"SelectProgram", 48, {I(3)}},
                          {"OpenTaskBlock", 39, {I(1)}},
                          {"SetDirectionA", 19, {S("0")}},
                          {"OpenRepeatBlock", 60, {I(2), I(3)}},
                          {"SwitchOn", 17, {S("0")}},
                          {"Delay", 59, {I(2), I(25)}},
                          {"CloseRepeatBlock", 53, {}},
                          {"CloseTaskBlock", 6, {}}});
}

TEST_F(DownloadTest, ARefusedCallStopsTheDownloadAndNamesItsLine) {
  const struct {
    std::size_t failing;  // index of the refused call
    int line;
    const char* call;
  } cases[] = {
      {0, 1, "OpenLink()"},
      {5, 4, "SwitchOn(\"0\")"},
      {7, 3, "CloseRepeatBlock()"},  // a block's end belongs to its first line
      {8, 1, "CloseTaskBlock()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // The fixture is shared by all rows of this test, so the recorded calls and the scripted
    // refusal of the row before must go; otherwise the count at the end would add up over the
    // rows.
    fake->calls.clear();
    fake->clearScript();
    fake->failCall(c.failing, Fault::exception("The brick does not answer."));
    try {
      download(compile(kBlink), spirit);
      // Without this, a download that threw nothing would skip the checks in the handler and pass.
      ADD_FAILURE() << "no error";
    } catch (const DownloadError& error) {
      EXPECT_EQ(error.controlText(), "The brick does not answer.");
      EXPECT_EQ(error.line(), c.line);
      EXPECT_EQ(callText(error.call()), c.call);
      EXPECT_EQ(std::string(error.what()),
                "The brick does not answer. (line " + std::to_string(c.line) + ": " + c.call + ")");
    }
    // The refused call is recorded as well, hence the one more: a refusal at index 5 leaves six
    // calls, and no closing call follows it.
    EXPECT_EQ(fake->calls.size(), c.failing + 1) << "calls after the refused one";
  }
}

TEST_F(DownloadTest, ATaskTheBrickDoesNotKeepIsAnError) {
  // Here the call itself succeeds and just its result says no, so the download has to look at the
  // returned value and not rely on an exception.
  fake->setResult(6, com::Variant::i2(1));  // CloseTaskBlock: no room
  try {
    download(compile(kBlink), spirit);
    ADD_FAILURE() << "no error";
  } catch (const DownloadError& error) {
    EXPECT_EQ(error.controlText(), "The brick did not keep the task.");
    EXPECT_EQ(error.line(), 1);
  }
}

TEST_F(DownloadTest, AFaultyTextSendsNothing) {
  const Compiled compiled = compile("on A\nrepaet 5 times\non D\n");
  ASSERT_EQ(compiled.diagnostics.size(), 2u);
  EXPECT_THROW(
      {
        try {
          download(compiled, spirit);
        } catch (const NotCompiledError& error) {
          EXPECT_STREQ(error.what(),
                       "The program text has 2 errors: nothing was sent to the brick.");
          // EXPECT_THROW checks the type alone, so the handler checks the words first and throws
          // again to let the outer check see the error.
          throw;
        }
      },
      NotCompiledError);
  EXPECT_TRUE(fake->calls.empty());
}

}  // namespace
}  // namespace kel::language::test
