// What runs is what is shown: Run downloads a text that changed (or that another download
// replaced on the brick) first, starts every task it describes, and refuses a text with faults;
// Stop stops every task; the faults follow the text as it is typed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brick_interface/operations.h"
#include "tests/editor/editor_test_support.h"

namespace kel::editor::test {
namespace {

using brick_interface::Op;
using ui::TextPosition;

com::DispId id(Op op) {
  return brick_interface::dispid(op);
}

// The operations the brick got from `first` on, by their ids.
std::vector<com::DispId> idsFrom(const EditorFixture& f, std::size_t first) {
  std::vector<com::DispId> ids;
  for (const auto& [dispid, args] : f.callsFrom(first)) ids.push_back(dispid);
  return ids;
}

// The brick reports a download done, as the control does after each task block.
void anotherDownload(EditorFixture& f) {
  const std::array args{com::Variant::i2(0), com::Variant::i2(7)};
  ASSERT_EQ(f.brick->fire(4, args), com::hr::ok);
}

constexpr const char* kText = "Task 0\n  on A\n";

struct RunCase {
  const char* name;
  std::function<void(EditorFixture&)> before;  // after the text's own download
  bool downloads;
  const char* status;
};
void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorRunAfter : public testing::TestWithParam<RunCase> {};

TEST_P(EditorRunAfter, DownloadsWhatTheBrickDoesNotHoldYet) {
  EditorFixture f;
  f.toolkit.type("Text", kText, {2, 3});
  f.toolkit.click("DownloadButton");
  GetParam().before(f);
  const std::size_t before = f.brick->calls.size();
  f.toolkit.click("RunButton");
  const std::vector<com::DispId> run{id(Op::SelectProgram), id(Op::RunTask)};
  std::vector<com::DispId> ids = idsFrom(f, before);
  if (GetParam().downloads) {
    ASSERT_GT(ids.size(), run.size());
    EXPECT_EQ(ids.front(), id(Op::OpenLink));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id(Op::CloseTaskBlock)), 1);
    ids.erase(ids.begin(), ids.end() - 2);
  }
  EXPECT_EQ(ids, run);
  EXPECT_EQ(f.editor().Status.text(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRunAfter,
    testing::Values(RunCase{"TheTextsOwnDownload", [](EditorFixture&) {}, false,
                            "Task 0 of program 3 runs."},
                    RunCase{"AnEdit",
                            [](EditorFixture& f) {
                              f.toolkit.type("Text", "Task 0\n  on B\n", {2, 7});
                            },
                            true, "Downloaded the text first; task 0 of program 3 runs."},
                    RunCase{"AnEditUndoneAgain",
                            [](EditorFixture& f) {
                              f.toolkit.type("Text", "Task 0\n  on B\n", {2, 7});
                              f.toolkit.type("Text", kText, {2, 7});
                            },
                            false, "Task 0 of program 3 runs."},
                    RunCase{"AnotherDownload", [](EditorFixture& f) { anotherDownload(f); }, true,
                            "Downloaded the text first; task 0 of program 3 runs."},
                    RunCase{"ANewTextOpened",
                            [](EditorFixture& f) {
                              f.toolkit.click("Example3");
                              f.toolkit.answer(1);  // the changes let go
                            },
                            true, "Downloaded the text first; task 0 of program 3 runs."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorRun, StartsEveryTaskInTheOrderOfTheirNumbers) {
  EditorFixture f;
  f.toolkit.type("Text", "Program 2\nTask 3\n  on A\nTask 1\n  on B\nTask 7\n  on C\n", {});
  f.toolkit.click("RunButton");
  std::vector<int> started;
  for (const auto& [dispid, args] : f.callsFrom(0))
    if (dispid == id(Op::RunTask)) started.push_back(args.at(0).toI2());
  EXPECT_EQ(started, (std::vector<int>{1, 3, 7}));
  EXPECT_EQ(f.editor().Status.text(),
            "Downloaded the text first; tasks 1, 3 and 7 of program 2 run.");
}

TEST(EditorRun, ATextWithFaultsSendsNothingAndListsThem) {
  EditorFixture f;
  f.toolkit.type("Text", "Task 0\n  on D\n  repaet 3 times\n", {});
  f.toolkit.click("RunButton");
  EXPECT_TRUE(f.brick->calls.empty());
  EXPECT_EQ(f.editor().Errors.lines().size(), 2u);
  EXPECT_EQ(f.editor().Status.text(), "2 faults found: nothing was sent, nothing runs.");
}

// Stop, by its button or Shift+F5: another program selected and the text's again, which stops
// every task as the brick does and leaves its outputs as they are.
TEST(EditorStop, SelectsAwayAndBackWhichStopsEveryTask) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Shift+F5" : "the button");
    EditorFixture f;
    f.toolkit.type("Text", "Program 4\nTask 0\n  on A\n", {});
    f.toolkit.click("RunButton");
    const std::size_t before = f.brick->calls.size();
    if (byKey) {
      EXPECT_TRUE(f.toolkit.press("Shift+F5"));
    } else {
      f.toolkit.click("StopButton");
    }
    const auto calls = f.callsFrom(before);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, id(Op::SelectProgram));
    EXPECT_EQ(calls[0].second, (std::vector{com::Variant::i2(0)}));
    EXPECT_EQ(calls[1].second, (std::vector{com::Variant::i2(4)}));
    EXPECT_EQ(f.editor().Status.text(),
              "Every task stopped; the outputs stay as the tasks left them.");
  }
}

// The faults are listed and marked in the text as it is typed, without Check; a click on one
// still goes there.
TEST(EditorFaults, FollowTheTextAsItIsTyped) {
  EditorFixture f;
  const std::pair<std::string, std::vector<std::string>> steps[] = {
      {"on A\n", {}},
      {"on D\n", {"program:1:4: error: unknown output \"D\": the outputs are A, B and C"}},
      {"on D\nwiat 1 s\n",
       {"program:1:4: error: unknown output \"D\": the outputs are A, B and C",
        "program:2:1: error: unknown command \"wiat\" (did you mean \"wait\"?)"}},
      {"on A\nwait 1 s\n", {}},
  };
  for (const auto& [text, faults] : steps) {
    SCOPED_TRACE(text);
    f.toolkit.type("Text", text, {1, 1});
    EXPECT_EQ(f.editor().Errors.lines(), faults);
    ASSERT_EQ(f.editor().Text.marks().size(), faults.size());
  }
  f.toolkit.type("Text", "on A\n  wait 1 s\non E\n", {1, 1});
  ASSERT_EQ(f.editor().Text.marks().size(), f.editor().Errors.lines().size());
  const ui::TextMark& mark = f.editor().Text.marks().back();
  EXPECT_EQ(mark.at, (TextPosition{3, 4}));
  EXPECT_EQ(f.editor().Text.markText({3, 4}),
            "error: unknown output \"E\": the outputs are A, B and C")
      << "the message is the tooltip";
  f.toolkit.activate("Errors", f.editor().Errors.lines().size() - 1);
  EXPECT_EQ(f.editor().Text.cursor(), (TextPosition{3, 4}));
  EXPECT_TRUE(f.brick->calls.empty()) << "typing sends nothing";
}

}  // namespace
}  // namespace kel::editor::test
