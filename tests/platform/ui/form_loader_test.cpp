#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "platform/com/errors.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/group_box.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_list.h"
#include "platform/ui/timer.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/test_form.h"

namespace {

using kel::test::TestForm;
using kel::ui::ComponentKind;
using kel::ui::EventKind;
namespace definition = kel::ui::definition;

class FormLoader : public testing::Test {
 protected:
  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
};

TEST_F(FormLoader, BuildsEveryRowInOrderWithItsSettings) {
  TestForm form(application, view.registry, kel::test::kTestDefinition);
  EXPECT_EQ(form.name(), "TestForm");
  EXPECT_EQ(form.caption(), "Kelmora");
  EXPECT_EQ(form.bounds(), (kel::view::Rect{100, 50, 300, 200}));

  ASSERT_EQ(form.components().size(), kel::test::kTestRows.size());
  for (std::size_t i = 0; i < kel::test::kTestRows.size(); ++i) {
    const auto& row = kel::test::kTestRows[i];
    const auto& made = *form.components()[i];
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(made.name(), row.name);
    EXPECT_EQ(made.kind(), row.kind);
    EXPECT_EQ(made.tabOrder(), row.tabOrder);
    if (row.kind != ComponentKind::label && row.kind != ComponentKind::timer) {
      EXPECT_EQ(made.bounds(), row.bounds);
    }
  }

  // A label takes the size of its text from the toolkit's metrics, from its own left edge.
  const auto& caption = form.component<kel::ui::Label>("Caption");
  EXPECT_EQ(caption.text(), "Sensor1");
  EXPECT_EQ(caption.font(), (kel::ui::Font{"MS Sans Serif", 13}));
  EXPECT_EQ(caption.bounds(), (kel::view::Rect{10, 12, 7 * 7, 16}));
  // A row without a font of its own takes the form's.
  EXPECT_EQ(form.component<kel::ui::GroupBox>("Frame").font(),
            (kel::ui::Font{"MS Sans Serif", 11}));
  EXPECT_EQ(form.component<kel::ui::GroupBox>("Frame").caption(), "Timer");
  EXPECT_EQ(form.component<kel::ui::Button>("Go").caption(), "Start");
  const auto& tick = form.component<kel::ui::Timer>("Tick");
  EXPECT_FALSE(tick.enabled());
  EXPECT_EQ(tick.interval(), std::chrono::milliseconds(50));
  // The control is created and hosted while the form is built; it meets its site only once
  // the window exists.
  EXPECT_TRUE(form.component<kel::ui::ControlHost>("Site").hasView());
  EXPECT_EQ(view.control->site(), nullptr);
}

TEST_F(FormLoader, TheFormHoldsItsControlForItsLifeOnly) {
  const auto before = view.control->references();
  {
    TestForm form(application, view.registry, kel::test::kTestDefinition);
    form.show();
    EXPECT_GT(view.control->references(), before);
    EXPECT_NE(view.control->site(), nullptr);
  }
  EXPECT_EQ(view.control->references(), before);
  EXPECT_EQ(view.control->site(), nullptr);
}

TEST_F(FormLoader, BindsEachEventToItsMemberFunction) {
  TestForm form(application, view.registry, kel::test::kTestDefinition);
  EXPECT_TRUE(form.log.empty());
  form.create();
  application.deliver(form.component<kel::ui::Button>("Go").onClick());
  application.deliver(form.component<kel::ui::Timer>("Tick").onTimer());
  EXPECT_EQ(form.log, (std::vector<std::string>{"create", "click", "tick"}));
}

TEST_F(FormLoader, LookupOfAMissingOrMistypedComponentStopsWithItsName) {
  TestForm form(application, view.registry, kel::test::kTestDefinition);
  try {
    (void)form.component<kel::ui::Button>("Button2");
    FAIL() << "no error";
  } catch (const kel::Error& e) {
    EXPECT_STREQ(e.what(), "The window TestForm has no component named Button2.");
  }
  try {
    (void)form.component<kel::ui::Button>("Caption");
    FAIL() << "no error";
  } catch (const kel::Error& e) {
    EXPECT_STREQ(e.what(),
                 "The window TestForm has Caption, but not of the kind its class declares.");
  }
}

// Definitions that must not start: each is caught while compiling (the checks a constexpr
// table runs through) and again by the loader, for tables that are not constexpr.
struct BadDefinition {
  const char* why;
  std::array<TestForm::Row, 2> rows;
  bool namesUnique;
  bool tabOrdersContiguous;
  bool eventsBound;
  const char* message;
};

constexpr kel::ui::FontSetting kFont = kel::test::kTestFont;
constexpr TestForm::Row kOk{"Go", ComponentKind::button, {0, 0, 75, 25},    "Go", kFont,
                            0,    EventKind::click,      &TestForm::Clicked};

const BadDefinition kBadDefinitions[] = {
    {"event the kind lacks",
     {{kOk,
       {"Caption",
        ComponentKind::label,
        {},
        "x",
        kFont,
        -1,
        EventKind::click,
        &TestForm::Clicked}}},
     true,
     true,
     false,
     "The window definition of Bad does not resolve: Caption is a label, which has no click "
     "event."},
    {"event without handler",
     {{kOk, {"Other", ComponentKind::button, {}, "x", kFont, 1, EventKind::click, nullptr}}},
     true,
     true,
     false,
     "The window definition of Bad does not resolve: Other has its click event bound to no "
     "handler."},
    {"handler without event",
     {{kOk,
       {"Other", ComponentKind::button, {}, "x", kFont, 1, EventKind::none, &TestForm::Clicked}}},
     true,
     true,
     false,
     "The window definition of Bad does not resolve: Other has a handler but no event to bind "
     "it to."},
    {"tick bound on a button",
     {{kOk,
       {"Other", ComponentKind::button, {}, "x", kFont, 1, EventKind::tick, &TestForm::Ticked}}},
     true,
     true,
     false,
     "The window definition of Bad does not resolve: Other is a push button, which has no tick "
     "event."},
    {"host without control",
     {{kOk, {"Site", ComponentKind::controlHost, {}, "", kFont, 1}}},
     true,
     true,
     false,
     "The window definition of Bad does not resolve: Site is a control host without a control "
     "to create."},
    {"click bound on a slider",
     {{kOk,
       {"Level", ComponentKind::slider, {}, "", kFont, 1, EventKind::click, &TestForm::Clicked}}},
     true,
     true,
     false,
     "The window definition of Bad does not resolve: Level is a slider, which has no click "
     "event."},
    {"a canvas takes no event from its row",
     {{kOk,
       {"Picture",
        ComponentKind::canvas,
        {},
        "",
        kFont,
        1,
        EventKind::change,
        &TestForm::Clicked}}},
     true,
     true,
     false,
     "The window definition of Bad does not resolve: Picture is a canvas, which has no change "
     "event."},
    {"a kind nobody registered",
     {{kOk, {"Odd", static_cast<ComponentKind>(99), {}, "", kFont, 1}}},
     true,
     true,
     true,
     "The window definition of Bad does not resolve: Odd has an unknown kind."},
    {"name twice",
     {{kOk, {"Go", ComponentKind::label, {}, "x", kFont}}},
     false,
     true,
     true,
     "The window definition of Bad names Go twice."},
};

// The components a second window needs, each made from its row with its change event bound.
TEST_F(FormLoader, SlidersTogglesHoldButtonsCanvasesAndListsAreMadeFromTheirRows) {
  constexpr std::array<TestForm::Row, 5> rows{{
      {"Level",
       ComponentKind::slider,
       {1, 2, 100, 20},
       "",
       kFont,
       0,
       EventKind::change,
       &TestForm::Clicked},
      {"Held",
       ComponentKind::toggle,
       {1, 30, 60, 20},
       "held",
       kFont,
       1,
       EventKind::change,
       &TestForm::Clicked},
      {"Press",
       ComponentKind::holdButton,
       {1, 60, 60, 20},
       "Press",
       kFont,
       2,
       EventKind::change,
       &TestForm::Clicked},
      {"Picture", ComponentKind::canvas, {1, 90, 50, 40}, "", kFont, 3},
      {"Lines", ComponentKind::textList, {1, 140, 80, 60}, "", kFont, 4},
  }};
  static_assert(definition::eventsBound(std::span<const TestForm::Row>(rows)));
  const kel::ui::FormDefinition<TestForm> second{"Second", {0, 0, 200, 220}, "Second",
                                                 kFont,    nullptr,          rows};
  TestForm form(application, view.registry, second);
  auto& level = form.component<kel::ui::Slider>("Level");
  level.setRange(0, 1023);
  level.setValue(2000);
  EXPECT_EQ(level.value(), 1023) << "kept inside its range";
  level.moved(40, application);
  EXPECT_EQ(level.value(), 40);
  EXPECT_EQ(form.log.size(), 1u) << "a person's move is the change event";
  level.setValue(50);
  EXPECT_EQ(form.log.size(), 1u) << "the program's own setValue is none";

  auto& held = form.component<kel::ui::Toggle>("Held");
  EXPECT_EQ(held.caption(), "held");
  held.toggled(true, application);
  EXPECT_TRUE(held.checked());
  auto& press = form.component<kel::ui::HoldButton>("Press");
  press.pressed(true, application);
  press.pressed(true, application);  // no second change while it stays down
  press.pressed(false, application);
  EXPECT_EQ(form.log.size(), 4u);
  EXPECT_EQ(form.component<kel::ui::Canvas>("Picture").bounds(), (kel::view::Rect{1, 90, 50, 40}));
  EXPECT_EQ(form.component<kel::ui::TextList>("Lines").tabOrder(), 4);
}

TEST_F(FormLoader, BadDefinitionsAreCaughtAtCompileTimeAndAtStart) {
  for (const BadDefinition& bad : kBadDefinitions) {
    SCOPED_TRACE(bad.why);
    const std::span<const TestForm::Row> rows(bad.rows);
    EXPECT_EQ(definition::namesUnique(rows), bad.namesUnique);
    EXPECT_EQ(definition::tabOrdersContiguous(rows), bad.tabOrdersContiguous);
    EXPECT_EQ(definition::eventsBound(rows), bad.eventsBound);
    const TestForm::Definition form{"Bad", {}, "Bad", kFont, nullptr, rows};
    try {
      TestForm made(application, view.registry, form);
      ADD_FAILURE() << "the form was made";
    } catch (const kel::Error& e) {
      EXPECT_STREQ(e.what(), bad.message);
    }
  }
}

// A reading is tied to its caption by name; the tie must name another label of the window.
TEST_F(FormLoader, AComponentIsLabelledOnlyByAnotherLabelOfItsWindow) {
  const auto labelled = [](const char* by) {
    return TestForm::Row{
        "Reading", ComponentKind::label, {}, "0", kFont, -1, EventKind::none, nullptr, {}, {}, "",
        by};
  };
  const TestForm::Row caption{"Caption", ComponentKind::label, {}, "Sensor1", kFont};
  {
    // The caption may come after the reading it labels.
    const std::array<TestForm::Row, 3> rows{labelled("Caption"), caption, kOk};
    EXPECT_TRUE(definition::labelsResolve(std::span<const TestForm::Row>(rows)));
    TestForm form(application, view.registry, {"Good", {}, "Good", kFont, nullptr, rows});
    EXPECT_EQ(form.find("Reading")->labelledBy(), form.find("Caption"));
    EXPECT_EQ(form.find("Caption")->labelledBy(), nullptr);
  }
  for (const char* by : {"Nobody", "Go", "Reading"}) {
    SCOPED_TRACE(by);
    const std::array<TestForm::Row, 3> rows{labelled(by), caption, kOk};
    EXPECT_FALSE(definition::labelsResolve(std::span<const TestForm::Row>(rows)));
    try {
      TestForm made(application, view.registry, {"Bad", {}, "Bad", kFont, nullptr, rows});
      ADD_FAILURE() << "the form was made";
    } catch (const kel::Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "The window definition of Bad does not resolve: Reading is labelled by " +
                    std::string(by) + ", which is no other label of the window.");
    }
  }
}

TEST(FormDefinitionChecks, TabOrdersMustRunFromZeroWithoutGapsOrRepeats) {
  struct Case {
    const char* why;
    std::array<int, 4> orders;
    bool contiguous;
  } const cases[] = {
      {"in order", {0, 1, 2, -1}, true},
      {"shuffled", {2, 0, -1, 1}, true},
      {"a gap", {0, 2, 3, -1}, false},
      {"a repeat", {0, 1, 1, -1}, false},
      {"not from zero", {1, 2, 3, -1}, false},
      {"below -1", {0, 1, 2, -2}, false},
      {"no stops at all", {-1, -1, -1, -1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::array<TestForm::Row, 4> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i] = {i == 0 ? "A" : i == 1 ? "B" : i == 2 ? "C" : "D", ComponentKind::groupBox};
      rows[i].tabOrder = c.orders[i];
    }
    EXPECT_EQ(definition::tabOrdersContiguous(std::span<const TestForm::Row>(rows)), c.contiguous);
  }
}

TEST_F(FormLoader, AControlThatCannotBeCreatedStopsTheForm) {
  kel::com::ClassRegistry empty;
  try {
    TestForm form(application, empty, kel::test::kTestDefinition);
    FAIL() << "the form was made";
  } catch (const kel::com::SystemError& e) {
    EXPECT_EQ(e.code(), kel::com::hr::classNotRegistered);
  }
}

}  // namespace
