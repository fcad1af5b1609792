#pragma once

#include <array>
#include <span>

#include "panel/panel_form.h"
#include "platform/ui/form_definition.h"

// The window definition of the brick's panel: one row per component in creation order, pixels
// at 96 dpi. Left: the brick drawn large and its program; right: the timeline, the clock, the
// sensors by hand and the call trace. The tab order runs down the left, then down the right.
namespace kel::panel::definition {

inline constexpr ui::FontSetting kFont{"Sans Serif", 12};

using Row = ui::ComponentDefinition<PanelForm>;
using K = ui::ComponentKind;
using E = ui::EventKind;
inline constexpr ui::TimerSettings kRefreshTimer{false, 33};  // at most 30 repaints a second
// While the clock runs, time passes on the panel whether anything changes or not.
inline constexpr ui::TimerSettings kLiveTimer{false, 33};

// clang-format off
inline constexpr std::array<Row, 28> kComponents{{
  //  name          kind           left  top  width height  caption       font  tab  event      handler
  {"Brick",      K::canvas,      {  8,   8, 360, 220}, "",            {},  0, E::none,   nullptr},
  {"Program",    K::canvas,      {  8, 236, 360, 356}, "",            {},  1, E::none,   nullptr},
  {"Timeline",   K::canvas,      {376,   8, 496, 236}, "",            {},  2, E::none,   nullptr},
  {"Note",       K::label,       {376, 248, 496,  18}, "",            {}, -1, E::none,   nullptr},
  {"Pause",      K::toggle,      {376, 270,  80,  24}, "Pause",       {},  3, E::change, &PanelForm::PauseChange},
  {"Step",       K::button,      {460, 270,  64,  24}, "Step",        {},  4, E::click,  &PanelForm::StepClick},
  {"SpeedLabel", K::label,       {532, 274,  80,  18}, "Speed: 1x",   {}, -1, E::none,   nullptr},
  {"Speed",      K::slider,      {612, 270, 180,  24}, "",            {},  5, E::change, &PanelForm::SpeedChange},
  {"Reset",      K::button,      {800, 270,  72,  24}, "Reset",       {},  6, E::click,  &PanelForm::ResetClick},
  {"Input1",     K::label,       {376, 306, 252,  18}, "",            {}, -1, E::none,   nullptr},
  {"Press1",     K::holdButton,  {628, 302,  64,  24}, "Press",       {},  7, E::change, &PanelForm::Press1Change},
  {"Held1",      K::toggle,      {696, 302,  64,  24}, "held",        {},  8, E::change, &PanelForm::Held1Change},
  {"Level1",     K::slider,      {764, 302, 108,  24}, "",            {},  9, E::change, &PanelForm::Level1Change},
  {"Input2",     K::label,       {376, 338, 252,  18}, "",            {}, -1, E::none,   nullptr},
  {"Press2",     K::holdButton,  {628, 334,  64,  24}, "Press",       {}, 10, E::change, &PanelForm::Press2Change},
  {"Held2",      K::toggle,      {696, 334,  64,  24}, "held",        {}, 11, E::change, &PanelForm::Held2Change},
  {"Level2",     K::slider,      {764, 334, 108,  24}, "",            {}, 12, E::change, &PanelForm::Level2Change},
  {"Input3",     K::label,       {376, 370, 252,  18}, "",            {}, -1, E::none,   nullptr},
  {"Press3",     K::holdButton,  {628, 366,  64,  24}, "Press",       {}, 13, E::change, &PanelForm::Press3Change},
  {"Held3",      K::toggle,      {696, 366,  64,  24}, "held",        {}, 14, E::change, &PanelForm::Held3Change},
  {"Level3",     K::slider,      {764, 366, 108,  24}, "",            {}, 15, E::change, &PanelForm::Level3Change},
  {"TraceLabel", K::label,       {376, 400, 204,  18}, "Calls, newest first:", {}, -1, E::none, nullptr},
  {"CopyTrace",  K::button,      {584, 396,  92,  22}, "Copy",        {}, 16, E::click,  &PanelForm::CopyTraceClick},
  {"SaveCsv",    K::button,      {680, 396,  92,  22}, "Save CSV...", {}, 17, E::click,  &PanelForm::SaveCsvClick},
  {"SavePng",    K::button,      {780, 396,  92,  22}, "Save PNG...", {}, 18, E::click,  &PanelForm::SavePngClick},
  {"Trace",      K::textList,    {376, 420, 496, 172}, "",            {}, 19, E::none,   nullptr},
  {"Refresh",    K::timer,       {  0,   0,   0,   0}, "",            {}, -1, E::tick,   &PanelForm::RefreshTimer, kRefreshTimer},
  {"Live",       K::timer,       {  0,   0,   0,   0}, "",            {}, -1, E::tick,   &PanelForm::LiveTimer, kLiveTimer},
}};
// clang-format on

inline constexpr ui::FormDefinition<PanelForm> kPanel{
    "Panel", {240, 140, 880, 630}, "Brick panel", kFont, nullptr, kComponents};

static_assert(ui::definition::namesUnique(std::span<const Row>(kComponents)),
              "two components of the panel share a name");
static_assert(ui::definition::tabOrdersContiguous(std::span<const Row>(kComponents)),
              "the panel's tab orders must run 0, 1, 2, ... without gaps or repeats");
static_assert(ui::definition::eventsBound(std::span<const Row>(kComponents)),
              "a component of the panel has an event without handler or a handler without event");

}  // namespace kel::panel::definition
