// The colours of a program text: what each part of a line is shown in, where a fault is marked,
// and that every colour reads well, at a contrast of 4.5 to 1 at least (WCAG's measure).
#include "editor/code_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "language/compile.h"

namespace kel::editor {
namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(view::Color c) {
  const auto channel = [](int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

double contrast(view::Color a, view::Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(CodeColours, ReadAtAContrastOfAtLeast4Point5) {
  EXPECT_NEAR(contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9) << "the measure itself";
  const std::pair<const char*, view::Color> colours[] = {
      {"text", kTextColours.text},       {"command", kCodeColours.command},
      {"number", kCodeColours.number},   {"value", kCodeColours.value},
      {"comment", kCodeColours.comment}, {"error", kCodeColours.error},
      {"warning", kCodeColours.warning}};
  for (const auto& [name, colour] : colours) {
    SCOPED_TRACE(name);
    EXPECT_GE(contrast(colour, kTextColours.background), 4.5);
    EXPECT_GE(contrast(colour, kTextColours.currentLine), 4.5) << "on the caret's line";
  }
}

TEST(CodeColours, ColourEachPartOfALineInTheCharactersTheEditorCounts) {
  const std::string line = "  repeat var 2 times  # für ü";
  const std::vector<ui::TextSpan> want = {
      {3, 6, kCodeColours.command}, {10, 5, kCodeColours.value}, {23, 7, kCodeColours.comment}};
  EXPECT_EQ(lineColours(line), want);
  EXPECT_EQ(lineColours("wait 2.50 s"),
            (std::vector<ui::TextSpan>{{1, 4, kCodeColours.command}, {6, 4, kCodeColours.number}}));
  EXPECT_TRUE(lineColours("").empty());
}

TEST(CodeColours, MarkAFaultUnderItsWordInItsSeveritysColour) {
  const std::string text = "on D\nrepeat 0 times\n  on A\n";
  const language::Compiled compiled = language::compile(text);
  const auto error = lineMarks("on D", 1, language::diagnosticsOfLine(compiled, 1));
  ASSERT_EQ(error.size(), 1u);
  EXPECT_EQ(error[0].at, (ui::TextPosition{1, 4}));
  EXPECT_EQ(error[0].length, 1);
  EXPECT_EQ(error[0].colour, kCodeColours.error);
  EXPECT_EQ(error[0].message.rfind("error: unknown output", 0), 0u) << error[0].message;
  const auto warning = lineMarks("repeat 0 times", 2, language::diagnosticsOfLine(compiled, 2));
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_EQ(warning[0].colour, kCodeColours.warning);
  EXPECT_EQ(warning[0].message.rfind("warning: ", 0), 0u) << warning[0].message;
}

}  // namespace
}  // namespace kel::editor
