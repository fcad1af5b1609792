#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "app/form1.h"
#include "brick_interface/control_data.h"
#include "platform/com/class_registry.h"
#include "platform/ui/control_host.h"
#include "platform/ui/form_definition.h"

// The window definition of Form1: the form's settings and one row per component, in the
// order the components are created (later rows lie above earlier ones). Positions and sizes
// are pixels at 96 dpi.
namespace kel::app::form1 {

inline constexpr ui::FontSetting kWindowFont{"MS Sans Serif", 11};
inline constexpr ui::FontSetting kLabelFont{"MS Sans Serif", 13};

// Spirit1's persisted state: version 1.0, the site's extent in hundredths of a millimetre
// (1931 x 1720, the 73 x 65 pixel site), then the control's own ten bytes.
inline constexpr brick_interface::ControlData kSpirit1State{
    {0x00, 0x00, 0x01, 0x00, 0x8B, 0x07, 0x00, 0x00, 0xB8, 0x06, 0x00,
     0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}};

// Makes Spirit1: the brick control, created by its class id and loaded with kSpirit1State.
std::unique_ptr<ui::ControlHost> createSpirit1(std::string name,
                                               const com::ClassRegistry& registry);

using Row = ui::ComponentDefinition<TForm1>;
using K = ui::ComponentKind;
using E = ui::EventKind;
inline constexpr ui::TimerSettings kNoTimer{};

// A reader hears each reading as it is shown, tied to the caption beside it (Label4's "Sensor1"
// labels Label1), and the site as the brick it hosts rather than by its component name.
// clang-format off
inline constexpr std::array<Row, 19> kComponents{{
  //  name        kind             left  top  width height  caption              font         tab  event     handler                 timer          host           screen readers' name  labelled by
  {"Label1",    K::label,       {368,  48,    7,  16}, "0",                 kLabelFont,  -1, E::none,  nullptr,                kNoTimer,     nullptr, "",                  "Label4"},
  {"Label2",    K::label,       {368,  72,    7,  16}, "0",                 kLabelFont,  -1, E::none,  nullptr,                kNoTimer,     nullptr, "",                  "Label5"},
  {"Label3",    K::label,       {368,  96,    7,  16}, "0",                 kLabelFont,  -1, E::none,  nullptr,                kNoTimer,     nullptr, "",                  "Label6"},
  {"Label5",    K::label,       {312,  72,   50,  16}, "Sensor2",           kLabelFont,  -1, E::none,  nullptr,                kNoTimer,     nullptr},
  {"Label6",    K::label,       {312,  96,   50,  16}, "Sensor3",           kLabelFont,  -1, E::none,  nullptr,                kNoTimer,     nullptr},
  {"Label4",    K::label,       {312,  48,   50,  16}, "Sensor1",           kLabelFont,  -1, E::none,  nullptr,                kNoTimer,     nullptr},
  {"GroupBox2", K::groupBox,    {168,  16,  129, 113}, "Timer",             kWindowFont, 10, E::none,  nullptr,                kNoTimer,     nullptr},
  {"GroupBox1", K::groupBox,    { 16,  16,  129, 321}, "Programmbeispiele", kWindowFont,  9, E::none,  nullptr,                kNoTimer,     nullptr},
  {"Button2",   K::button,      { 40,  48,   75,  25}, "Verbindung?",       kWindowFont,  0, E::click, &TForm1::Button2Click,  kNoTimer,     nullptr},
  {"Button3",   K::button,      { 40,  88,   75,  25}, "Lineares Prg.",     kWindowFont,  1, E::click, &TForm1::Button3Click,  kNoTimer,     nullptr},
  {"Button5",   K::button,      { 40, 288,   75,  25}, "Exit",              kWindowFont,  2, E::click, &TForm1::Button5Click,  kNoTimer,     nullptr},
  {"Button6",   K::button,      { 40, 248,   75,  25}, "Start Task",        kWindowFont,  3, E::click, &TForm1::Button6Click,  kNoTimer,     nullptr},
  {"Button9",   K::button,      { 40, 128,   75,  25}, "WHILE",             kWindowFont,  6, E::click, &TForm1::Button9Click,  kNoTimer,     nullptr},
  {"Button10",  K::button,      { 40, 168,   75,  25}, "LOOP",              kWindowFont,  7, E::click, &TForm1::Button10Click, kNoTimer,     nullptr},
  {"Button11",  K::button,      { 40, 208,   75,  25}, "IF-THEN-ELSE",      kWindowFont,  8, E::click, &TForm1::Button11Click, kNoTimer,     nullptr},
  {"Button7",   K::button,      {192,  40,   75,  25}, "Timer an",          kWindowFont,  4, E::click, &TForm1::Button7Click,  kNoTimer,     nullptr},
  {"Button8",   K::button,      {192,  80,   75,  25}, "Timer aus",         kWindowFont,  5, E::click, &TForm1::Button8Click,  kNoTimer,     nullptr},
  {"Spirit1",   K::controlHost, {168, 160,   73,  65}, "",                  kWindowFont, 11, E::none,  nullptr,                kNoTimer,     &createSpirit1, "Brick"},
  {"Timer1",    K::timer,       {  0,   0,    0,   0}, "",                  {},          -1, E::tick,  &TForm1::Timer1Timer,   {false, 200}, nullptr},
}};
// clang-format on

inline constexpr ui::FormDefinition<TForm1> kForm1{"Form1",     {212, 107, 544, 375}, "Kelmora",
                                                   kWindowFont, &TForm1::FormCreate,  kComponents};

static_assert(ui::definition::namesUnique(std::span<const Row>(kComponents)),
              "two components of Form1 share a name");
static_assert(ui::definition::tabOrdersContiguous(std::span<const Row>(kComponents)),
              "Form1's tab orders must run 0, 1, 2, ... without gaps or repeats");
static_assert(ui::definition::labelsResolve(std::span<const Row>(kComponents)),
              "a component of Form1 is labelled by no other label of Form1");
static_assert(ui::definition::eventsBound(std::span<const Row>(kComponents)),
              "a component of Form1 has an event without handler, a handler without event, "
              "or a control host without a control");

}  // namespace kel::app::form1
