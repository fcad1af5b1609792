#include <gtest/gtest.h>

#include "platform/text/language.h"
#include "platform/ui/button.h"
#include "tests/editor/editor_test_support.h"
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
