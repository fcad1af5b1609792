#include <gtest/gtest.h>

#include <functional>

#include "platform/text/language.h"
#include "platform/ui/button.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/text_fit.h"

// Every caption of the editor fits its place in each language the program speaks, as the
// headless layer measures them. (The main window's captions are its definition's, the same in
// every language, and its layout is fixed; it is not measured here.)
namespace kel::editor::test {
namespace {

TEST(EditorTextFit, EveryCaptionFitsInEachLanguage) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const text::LanguageScope scope(language);
    EditorFixture fixture;
    const auto tooLong = testing::textsTooLong(fixture.editor(), fixture.toolkit);
    EXPECT_TRUE(tooLong.empty()) << testing::describe(tooLong);
  }
}

// What the editor says as a person works in it, on a 1024 x 768 screen beside the main window
// (the headless screen's size): each state's texts fit their places in each language.
struct State {
  const char* name;
  std::function<void(EditorFixture&)> reach;
};

const State kStates[] = {
    {"an example", [](EditorFixture& f) { f.toolkit.click("Example3"); }},
    {"a fault found",
     [](EditorFixture& f) {
       f.toolkit.click("Example3");
       f.toolkit.type("Text", "task 0\n  repaet 2 times\n  wait 1,5 s\n", {3, 1});
       f.toolkit.click("CheckButton");
     }},
    {"a warning beside a sound text",
     [](EditorFixture& f) {
       f.toolkit.type("Text", "task 1\n  repeat 0 times\n    on A\ntask 2\n  off B\n", {3, 1});
       f.toolkit.click("CheckButton");
     }},
    {"downloaded, then run and stopped",
     [](EditorFixture& f) {
       f.toolkit.type("Text", "task 1\n  on A\ntask 2\n  off B\n", {1, 1});
       f.toolkit.click("RunButton");
     }},
    {"downloaded",
     [](EditorFixture& f) {
       f.toolkit.click("Example2");
       f.toolkit.click("DownloadButton");
     }},
    {"stopped",
     [](EditorFixture& f) {
       f.toolkit.click("Example1");
       f.toolkit.click("StopButton");
     }},
    {"find and replace shown, a word not found",
     [](EditorFixture& f) {
       f.toolkit.click("Example3");
       EXPECT_TRUE(f.toolkit.press("Ctrl+H"));
       f.toolkit.typeInto("FindText", "nowhere");
       f.toolkit.click("FindNextButton");
     }},
    {"replaced",
     [](EditorFixture& f) {
       f.toolkit.click("Example3");
       EXPECT_TRUE(f.toolkit.press("Ctrl+H"));
       f.toolkit.typeInto("FindText", "wait");
       f.toolkit.click("ReplaceAllButton");
     }},
};

class EditorStateFit : public ::testing::TestWithParam<State> {};

TEST_P(EditorStateFit, EveryTextFitsInEachLanguage) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const text::LanguageScope scope(language);
    EditorFixture fixture;
    GetParam().reach(fixture);
    const auto tooLong = testing::textsTooLong(fixture.editor(), fixture.toolkit);
    EXPECT_TRUE(tooLong.empty()) << testing::describe(tooLong);
  }
}

INSTANTIATE_TEST_SUITE_P(States, EditorStateFit, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

// The language's reference beside the editor, in each language.
TEST(EditorTextFit, TheReferenceFitsInEachLanguage) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const text::LanguageScope scope(language);
    EditorFixture fixture;
    EXPECT_TRUE(fixture.toolkit.press("F1"));
    const ui::Form& help = fixture.toolkit.window("Help").form();
    const auto tooLong = testing::textsTooLong(help, fixture.toolkit);
    EXPECT_TRUE(tooLong.empty()) << testing::describe(tooLong);
  }
}

TEST(EditorTextFit, ACaptionLongerThanItsButtonIsFound) {
  EditorFixture fixture;
  fixture.editor().component<ui::Button>("OpenButton").setCaption("Programmtext öffnen...");
  const auto tooLong = testing::textsTooLong(fixture.editor(), fixture.toolkit);
  ASSERT_EQ(tooLong.size(), 1u) << testing::describe(tooLong);
  EXPECT_EQ(tooLong[0].component, "OpenButton");
  EXPECT_EQ(tooLong[0].room, 88 - 12);
  EXPECT_GT(tooLong[0].needed, tooLong[0].room);
}

}  // namespace
}  // namespace kel::editor::test
