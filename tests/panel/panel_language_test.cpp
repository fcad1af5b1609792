// The brick's panel in each language the program speaks, on the headless layer: every text of
// its own in that language, its captions in their places (the layout giving them the room they
// need), and the numbers it shows with the language's decimal mark, while its program stays a
// program in every language.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "panel/panel_layout.h"
#include "panel/panel_windows.h"
#include "platform/com/errors.h"
#include "platform/text/language.h"
#include "platform/ui/beside_placement.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/support/case_name.h"
#include "tests/support/english_words.h"
#include "tests/support/text_fit.h"

namespace kel::panel {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The main window with the simulated brick, LOOP run to its end with "Timer an" polling (a
// touch, a light and a bare input), and the panel open beside it.
class PanelInALanguage {
 public:
  explicit PanelInALanguage(const char* language) : scope_(language) {
    sim::registerSimulatedBrick(registry);
    form = std::make_unique<app::TForm1>(application, registry);
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
    main().click("Button10");  // LOOP
    main().click("Button6");   // Start Task
    main().click("Button7");   // Timer an
    toolkit.site("Spirit1").open();
    toolkit.advance(seconds(6));
  }
  ~PanelInALanguage() { form.reset(); }
  PanelInALanguage(const PanelInALanguage&) = delete;
  PanelInALanguage& operator=(const PanelInALanguage&) = delete;

  ui::headless::HeadlessWindow& main() const { return toolkit.window("Form1"); }
  ui::headless::HeadlessWindow& window() const { return toolkit.window("Panel"); }
  PanelForm& panel() {
    com::ComPtr<sim::PanelAccess> access;
    com::check(com::ComPtr<com::Unknown>::retain(&form->Spirit1.control()).query(access));
    PanelForm* opened = panels.panel(access->runtime());
    if (!opened) throw std::logic_error("the panel is not open");
    return *opened;
  }

 private:
  text::LanguageScope scope_;

 public:
  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  PanelWindows panels{application};
  std::unique_ptr<app::TForm1> form;
};

bool meet(view::Rect a, view::Rect b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

class PanelLanguage : public ::testing::TestWithParam<const char*> {};

// From the least size the panel takes in the language to a large one: no caption is wider than
// its place, no part meets another, and every part stays inside.
TEST_P(PanelLanguage, EveryCaptionFitsItsPlaceAtEverySize) {
  PanelInALanguage p(GetParam());
  const view::Size least = p.panel().minimumSize();
  for (const view::Size inside : {least, view::Size{least.width, 700}, kDesignInside,
                                  view::Size{1008, 700}, view::Size{1904, 1000}}) {
    SCOPED_TRACE(std::to_string(inside.width) + " x " + std::to_string(inside.height));
    p.window().setFrame({0, 0, inside.width, inside.height});
    const auto tooLong = testing::textsTooLong(p.panel(), p.toolkit);
    EXPECT_TRUE(tooLong.empty()) << testing::describe(tooLong);
    std::vector<view::Rect> places;
    for (const auto& component : p.panel().components()) {
      if (!component->visible() || component->bounds().width == 0) continue;
      const view::Rect r = component->bounds();
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= inside.width &&
                  r.top + r.height <= inside.height)
          << component->name() << " leaves the inside";
      for (const view::Rect other : places) EXPECT_FALSE(meet(r, other)) << component->name();
      places.push_back(r);
    }
  }
  // The least the panel takes fits a 1024 x 768 screen beside nothing.
  EXPECT_LE(least.width, 1024);
  EXPECT_LE(least.height, 768);
}

// Opened beside the main window on a 1024 x 768 screen, the panel lies on it whole at the least
// size its captions need in the language, not at the definition's, and clear of what a person
// clicks on the main window: a wider German panel placed by the English least size ran off the
// screen's right edge, and one too wide for the room beside the buttons covered them all.
TEST_P(PanelLanguage, OpensWholeOnTheScreenClearOfTheMainWindowsButtons) {
  PanelInALanguage p(GetParam());
  const view::Rect frame = p.window().frame();
  const view::Size least = p.panel().minimumSize();
  SCOPED_TRACE(std::to_string(frame.left) + "," + std::to_string(frame.top) + " " +
               std::to_string(frame.width) + " x " + std::to_string(frame.height));
  EXPECT_GE(frame.width, least.width);
  EXPECT_GE(frame.height, least.height);
  EXPECT_TRUE(ui::liesOnAScreen(frame, {p.toolkit.screen()}));
  const auto main = ui::besideForm(*p.form);
  ASSERT_TRUE(main);
  EXPECT_FALSE(meet(frame, main->keepClear));
}

// Every text of the panel's own, in German in German: its captions, the words readers hear of
// its controls and canvases, its tooltips and its notes; none left in English.
TEST_P(PanelLanguage, EveryTextOfItsOwnIsInTheLanguage) {
  PanelInALanguage p(GetParam());
  const bool german = std::string(GetParam()) == "de";
  std::vector<std::pair<std::string, std::string>> texts;  // where, what
  texts.emplace_back("caption", p.panel().caption());
  for (const auto& component : p.panel().components()) {
    const std::string& name = component->name();
    if (!component->toolTip().empty()) texts.emplace_back(name + " tooltip", component->toolTip());
    if (!component->accessibleName().empty()) {
      texts.emplace_back(name + " name", component->accessibleName());
    }
  }
  for (const char* label :
       {"Note", "SpeedLabel", "Input1", "Input2", "Input3", "TaskLabel", "TraceLabel"}) {
    texts.emplace_back(label, p.panel().component<ui::Label>(label).text());
  }
  for (const char* button :
       {"Step", "Reset", "RunTask", "StopTask", "CopyTrace", "SaveCsv", "SavePng", "SaveInputs"}) {
    texts.emplace_back(button, p.panel().component<ui::Button>(button).caption());
  }
  for (const char* canvas : {"Brick", "Program", "Timeline"}) {
    texts.emplace_back(canvas + std::string(" words"), p.window().description(canvas));
  }
  for (const auto& [where, said] : texts) {
    SCOPED_TRACE(where + ": " + said);
    EXPECT_FALSE(said.empty());
    if (german) {
      EXPECT_EQ(kel::testing::englishWordsIn(said), std::vector<std::string>{});
    }
  }
}

// The places a person reads a number or a note in: the language's decimal mark in the times it
// shows, the program's own text keeping the point, and the program still a program.
struct Place {
  const char* name;
  std::function<std::string(PanelInALanguage&)> said;
  const char* english;
  const char* german;
};

// The program as the panel shows it, as a reader reads it.
std::string program(PanelInALanguage& p) {
  return p.window().description("Program");
}

const Place kPlaces[] = {
    {"the note of a task that left an output on",
     [](PanelInALanguage& p) { return p.panel().Note.text(); },
     "Task 0 ended at 5.000 s and left output B on.",
     "Task 0 endete bei 5,000 s und ließ Ausgang B an."},
    {"the note above the program, a comment of the language",
     [](PanelInALanguage& p) { return program(p).substr(0, program(p).find('\n')); },
     "# Task 0 ended at 5.000 s and left output B on.",
     "# Task 0 endete bei 5,000 s und ließ Ausgang B an."},
    {"the program's lines, the language's own",
     [](PanelInALanguage& p) {
       const std::string text = program(p);
       return text.substr(text.find("Program 3"),
                          text.find("    on A B C") - text.find("Program 3"));
     },
     "Program 3\nTask 0\n  forward A B C\n  repeat 5 times  # done, 5 passes\n",
     "Program 3\nTask 0\n  forward A B C\n  repeat 5 times  # fertig, 5 Durchläufe\n"},
    {"a light input's reading",
     [](PanelInALanguage& p) { return p.panel().inputLabels[1]->text(); },
     "Input 2: light, reads 40, light 40 %", "Eingang 2: Lichtsensor, liefert 40, Licht 40 %"},
    {"the name a reader hears of a touch input's button",
     [](PanelInALanguage& p) { return p.panel().presses[0]->accessibleName(); },
     "Press input 1 (touch)", "Eingang 1 (Tastsensor) drücken"},
    {"the speed", [](PanelInALanguage& p) { return p.panel().SpeedLabel.text(); }, "Speed: 1x",
     "Tempo: 1x"},
    {"the timeline's words, with the clock's time",
     [](PanelInALanguage& p) {
       const std::string words = p.window().description("Timeline");
       return words.substr(0, words.find(". ") + 1);
     },
     "Following the clock, live 5.973 s.", "Folgt der Uhr, live 5,973 s."},
};

class PanelPlace : public ::testing::TestWithParam<Place> {};

TEST_P(PanelPlace, SaysItInEachLanguage) {
  for (const auto& [language, expected] :
       {std::pair{"en", GetParam().english}, std::pair{"de", GetParam().german}}) {
    SCOPED_TRACE(language);
    PanelInALanguage p(language);
    EXPECT_EQ(GetParam().said(p), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelLanguage, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Places, PanelPlace, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

}  // namespace
}  // namespace kel::panel
