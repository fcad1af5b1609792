// The program view's text is a program: after each example button, what the simulated brick's
// panel shows, downloaded again, makes exactly the button's calls, call for call, value for value.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/form1_definition.h"
#include "engine/listing.h"
#include "language/compile.h"
#include "language/download.h"
#include "panel/panel_model.h"
#include "panel/program_view.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "platform/text/language.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/app/expected_calls.h"
#include "tests/language/language_test_support.h"
#include "tests/support/example_programs.h"

namespace kel::language::test {
namespace {

using kel::test::ExampleCall;

com::ClassRegistry simulatedRegistry() {
  com::ClassRegistry registry;
  sim::registerSimulatedBrick(registry);
  return registry;
}

// The window with the simulated brick, as the program runs it.
struct SimulatedWindow {
  SimulatedWindow() {
    form.create();
    form.show();
    com::check(com::ComPtr<com::Unknown>::retain(&form.Spirit1.control()).query(panel));
    model = std::make_unique<panel::PanelModel>(panel->runtime());
  }
  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry = simulatedRegistry();
  app::TForm1 form{application, registry};
  com::ComPtr<sim::PanelAccess> panel;
  std::unique_ptr<panel::PanelModel> model;  // the panel's view of the brick, as if it were open
};

// The calls `text` makes on a recording control.
void expectDownloadMakes(const std::string& text, const std::vector<ExampleCall>& calls) {
  const Compiled compiled = compile(text);
  ASSERT_TRUE(compiled.ok()) << diagnosticsText(compiled) << text;
  kel::test::FakeBrick fake;
  brick::TSpirit spirit("Spirit1", fake.registry, app::form1::kSpirit1State);
  download(compiled, spirit);
  kel::test::expectCalls(*fake, 0, calls);
}

// The example buttons and the calls each sends, from the examples' table.
struct Example {
  const char* caption;
  const char* button;
  const std::vector<ExampleCall>* calls;
};

void PrintTo(const Example& example, std::ostream* out) {
  *out << example.caption;
}

class RoundTripTest : public ::testing::TestWithParam<Example> {};

void expectTheViewDownloadsAsTheButtonDid(const Example& example);

TEST_P(RoundTripTest, TheViewsTextDownloadsAsTheButtonDid) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const text::LanguageScope scope(language);
    expectTheViewDownloadsAsTheButtonDid(GetParam());
  }
}

void expectTheViewDownloadsAsTheButtonDid(const Example& example) {
  const std::vector<ExampleCall>& calls = *example.calls;
  SimulatedWindow window;
  window.toolkit.click(example.button);
  ASSERT_TRUE(window.toolkit.errorBoxes().empty());
  const panel::ProgramView view = window.model->program();
  ASSERT_EQ(view.tasks.size(), 1u);
  {
    SCOPED_TRACE("the whole program view, headings and variables included");
    expectDownloadMakes(panel::programText(view), calls);
  }
  {
    SCOPED_TRACE("the task's listing alone");
    expectDownloadMakes(sim::listingText(view.tasks[0].code->listing), calls);
  }
}

// While the task runs the view marks its line and its heading, and once it has ended with an
// output on it notes that above the program: the text still downloads as the button did, in
// every language, the marks and notes being comments in the user's language.
struct Marks {
  const char* language;
  const char* runningHeading;
  const char* passMark;
  const char* noteStart;
};

void PrintTo(const Marks& marks, std::ostream* out) {
  *out << marks.language;
}

class RoundTripWhileRunning : public ::testing::TestWithParam<Marks> {};

TEST_P(RoundTripWhileRunning, TheMarksAndNotesOfARunSendNothing) {
  const text::LanguageScope scope(GetParam().language);
  const Example loop{"LOOP", "Button10", &kel::test::kLoopExample};
  SimulatedWindow window;
  window.toolkit.click(loop.button);
  window.toolkit.click("Button6");  // Start Task
  window.toolkit.advance(std::chrono::milliseconds(1200));
  panel::PanelModel& model = *window.model;
  const std::string running = panel::programText(model.program());
  ASSERT_NE(running.find(GetParam().runningHeading), std::string::npos) << running;
  ASSERT_NE(running.find(GetParam().passMark), std::string::npos) << running;
  ASSERT_NE(running.find("\n> "), std::string::npos) << running;
  expectDownloadMakes(running, *loop.calls);

  window.toolkit.advance(std::chrono::seconds(6));
  const std::string ended =
      panel::programText(panel::programLines(model.program(), model.endNotes()));
  ASSERT_EQ(ended.rfind(GetParam().noteStart, 0), 0u) << ended;
  expectDownloadMakes(ended, *loop.calls);
}

const Marks kMarks[] = {
    {"en", "Task 0  # running\n", "  # pass 2 of 5\n",
     "# Task 0 ended at 5.000 s and left output B on.\n"},
    {"de", "Task 0  # läuft\n", "  # Durchlauf 2 von 5\n",
     "# Task 0 endete bei 5,000 s und ließ Ausgang B an.\n"},
};

INSTANTIATE_TEST_SUITE_P(Languages, RoundTripWhileRunning, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return std::string(info.param.language); });

const Example kExamples[] = {
    {"Lineares Prg.", "Button3", &kel::test::kLinearExample},
    {"WHILE", "Button9", &kel::test::kWhileExample},
    {"LOOP", "Button10", &kel::test::kLoopExample},
    {"IF-THEN-ELSE", "Button11", &kel::test::kIfThenElseExample},
};

INSTANTIATE_TEST_SUITE_P(Examples, RoundTripTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace kel::language::test
