#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/com/errors.h"
#include "platform/text/language.h"
#include "platform/ui/error_boxes.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/brick_access.h"
#include "simulator/registration.h"
#include "tests/support/case_name.h"

// The places of the window that show a text of the program's own, as a person meets them with
// the simulated brick, in each language the program speaks: the simulated brick's refusals
// reach the error box in the user's language, and so does the box's count of failures beyond it.
namespace kel::app {
namespace {

com::ClassRegistry simulatedRegistry() {
  com::ClassRegistry registry;
  sim::registerSimulatedBrick(registry);
  return registry;
}

struct Window {
  Window() {
    form.create();
    form.show();
    com::check(com::ComPtr<com::Unknown>::retain(&form.Spirit1.control()).query(access));
  }
  std::string newestBox() const {
    return toolkit.errorBoxes().empty() ? "(no box)" : toolkit.errorBoxes().back().text;
  }

  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry = simulatedRegistry();
  TForm1 form{application, registry};
  com::ComPtr<sim::BrickAccess> access;
};

struct Place {
  const char* name;
  std::function<void(Window&)> act;
  const char* english;
  const char* german;
};

void startTasksOnADarkBrick(Window& window, int clicks) {
  window.access->brick().switchPower(false);
  for (int i = 0; i < clicks; ++i) window.toolkit.click("Button6");
}

const Place kPlaces[] = {
    {"the brick is off", [](Window& w) { startTasksOnADarkBrick(w, 1); },
     "The brick does not answer.", "Der Baustein antwortet nicht."},
    {"nothing downloaded", [](Window& w) { w.toolkit.click("Button6"); },
     "Task 0 of program 0 has not been downloaded.",
     "Task 0 von Programm 0 wurde nicht heruntergeladen."},
    {"one failure beyond the boxes",
     [](Window& w) { startTasksOnADarkBrick(w, ui::ErrorBoxes::kLimit + 1); },
     "The brick does not answer. (and 1 more)", "Der Baustein antwortet nicht. (und 1 weiterer)"},
    {"many failures beyond the boxes",
     [](Window& w) { startTasksOnADarkBrick(w, ui::ErrorBoxes::kLimit + 137); },
     "The brick does not answer. (and 137 more)",
     "Der Baustein antwortet nicht. (und 137 weitere)"},
};

class LanguagePlaces : public ::testing::TestWithParam<Place> {};

TEST_P(LanguagePlaces, TheNewestBoxSaysItInTheUsersLanguage) {
  for (const auto& [language, expected] :
       {std::pair{"en", GetParam().english}, std::pair{"de", GetParam().german}}) {
    SCOPED_TRACE(language);
    const text::LanguageScope scope(language);
    Window window;
    GetParam().act(window);
    EXPECT_EQ(window.newestBox(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, LanguagePlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

}  // namespace
}  // namespace kel::app
