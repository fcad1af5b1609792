/*
 * Gives the UI tests a form whose handlers leave a trail in a log, and a constant definition that
 * lays out its components and binds those handlers to click, tick and creation. The rows hold
 * member pointers, so a form loaded from the definition runs the handlers of this class; each one
 * pushes a word first, and some then throw or end the application, which lets a test read from the
 * log how far a handler came. The row for the hosted control holds a factory function instead,
 * which receives the registry and asks for a ViewControl by its class id.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/control_host.h"
#include "platform/ui/form.h"
#include "tests/platform/ui/view_control.h"

namespace kel::test {

// A form for the layer's own tests: its handlers note that they ran, or fail as told.
class TestForm : public ui::Form {
 public:
  using Definition = ui::FormDefinition<TestForm>;
  using Row = ui::ComponentDefinition<TestForm>;

  TestForm(ui::Application& application, const com::ClassRegistry& registry,
           const Definition& definition)
      : Form(application, registry, definition) {}

  void Created() { log.push_back("create"); }
  void Clicked() { log.push_back("click"); }
  // The note and duringTick come before the throw, so a failing tick is still logged. The count
  // drops before the throw as well: with failTicks at 2, two ticks throw and the third returns
  // normally.
  void Ticked() {
    log.push_back("tick");
    if (duringTick) duringTick();
    if (failTicks > 0) {
      --failTicks;
      throw kel::Error("The brick does not answer.");
    }
  }
  void Failing() {
    log.push_back("before");
    throw kel::Error("The brick does not answer.");
  }
  void Quitting() {
    log.push_back("before");
    application().terminate(3);
    log.push_back("after");  // never reached
  }

  std::vector<std::string> log;
  int failTicks = 0;
  // Empty by default and tested before the call, since calling an empty std::function throws. A
  // helper that stores a lambda with its own address here has to clear it before it goes away, as
  // SlowTick does.
  std::function<void()> duringTick;  // what a tick's handler does besides noting it
};

inline std::unique_ptr<ui::ControlHost> createViewHost(std::string name,
                                                       const com::ClassRegistry& registry) {
  return std::make_unique<ui::ControlHost>(std::move(name), registry, ViewControl::clsid,
                                           std::span<const std::uint8_t>());
}

inline constexpr ui::FontSetting kTestFont{"MS Sans Serif", 11};
// Differs from the size 11 of the definition itself, so that a row's own font can be told from the
// form's.
inline constexpr ui::FontSetting kBigFont{"MS Sans Serif", 13};

// One of each kind, with the settings a loader has to carry over.
// clang-format off
inline constexpr std::array<TestForm::Row, 7> kTestRows{{
  // name     kind                          bounds              caption    font       tab event                handler              timer        host
  {"Caption", ui::ComponentKind::label,       {10, 12, 1, 1},     "Sensor1", kBigFont},
  {"Frame",   ui::ComponentKind::groupBox,    {4, 4, 200, 150},   "Timer",   {},        2},
  {"Go",      ui::ComponentKind::button,      {20, 40, 75, 25},   "Start",   kTestFont, 0,  ui::EventKind::click, &TestForm::Clicked},
  {"Fail",    ui::ComponentKind::button,      {20, 70, 75, 25},   "Fail",    kTestFont, 1,  ui::EventKind::click, &TestForm::Failing},
  {"Quit",    ui::ComponentKind::button,      {20, 100, 75, 25},  "Quit",    kTestFont, 3,  ui::EventKind::click, &TestForm::Quitting},
  {"Site",    ui::ComponentKind::controlHost, {110, 40, 73, 65},  "",        kTestFont, 4,  ui::EventKind::none,  nullptr,             {},          &createViewHost},
  {"Tick",    ui::ComponentKind::timer,       {},                 "",        {},        -1, ui::EventKind::tick,  &TestForm::Ticked,   {false, 50}},
}};
// clang-format on

inline constexpr TestForm::Definition kTestDefinition{"TestForm",         {100, 50, 300, 200},
                                                      "Kelmora",          {"MS Sans Serif", 11},
                                                      &TestForm::Created, kTestRows};

}  // namespace kel::test
