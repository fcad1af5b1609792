#pragma once

#include <array>
#include <span>

#include "panel/panel_form.h"
#include "platform/ui/form_definition.h"

// The window definition of the brick's panel: one row per component in creation order, pixels
// at 96 dpi. Left: the brick drawn large and its program; right: the timeline, the clock, the
// sensors by hand and the call trace. The tab order runs down the left, then down the right.
namespace kel::panel::definition {

// The font of the window; the rows leave their own font setting empty.
inline constexpr ui::FontSetting kFont{"Sans Serif", 12};

using Row = ui::ComponentDefinition<PanelForm>;
using K = ui::ComponentKind;
using E = ui::EventKind;
inline constexpr ui::TimerSettings kRefreshTimer{false, 33};  // at most 30 repaints a second
// While the clock runs, time passes on the panel whether anything changes or not.
inline constexpr ui::TimerSettings kLiveTimer{false, 33};

// clang-format off
inline constexpr std::array<Row, 37> kComponents{{
  //  name          kind           left  top  width height  caption       font  tab  event      handler
  {"Brick",      K::canvas,      {  8,   8, 360, 220}, "",            {},  0, E::none,   nullptr},
  {"Program",    K::canvas,      {  8, 236, 360, 356}, "",            {},  1, E::none,   nullptr},
  {"Timeline",   K::canvas,      {376,   8, 496, 217}, "",            {},  2, E::none,   nullptr},
  {"Note",       K::label,       {376, 229, 496,  18}, "",            {}, -1, E::none,   nullptr},
  {marked("Pause"),      K::toggle,      {376, 251,  80,  24}, marked("Pause"),       {},  3, E::change, &PanelForm::PauseChange},
  {marked("Step"),       K::button,      {460, 251,  64,  24}, marked("Step"),        {},  4, E::click,  &PanelForm::StepClick},
  {"SpeedLabel", K::label,       {532, 255,  80,  18}, marked("Speed: 1x"),   {}, -1, E::none,   nullptr},
  {"Speed",      K::slider,      {612, 251, 180,  24}, "",            {},  5, E::change, &PanelForm::SpeedChange},
  {marked("Reset"),      K::button,      {800, 251,  72,  24}, marked("Reset"),       {},  6, E::click,  &PanelForm::ResetClick},
  {"Input1",     K::label,       {376, 287, 252,  18}, "",            {}, -1, E::none,   nullptr},
  {"Press1",     K::holdButton,  {628, 283,  64,  24}, marked("Press"),       {},  7, E::change, &PanelForm::Press1Change},
  {"Held1",      K::toggle,      {696, 283,  64,  24}, marked("held"),        {},  8, E::change, &PanelForm::Held1Change},
  {"Level1",     K::slider,      {764, 283, 108,  24}, "",            {},  9, E::change, &PanelForm::Level1Change},
  {"Input2",     K::label,       {376, 319, 252,  18}, "",            {}, -1, E::none,   nullptr},
  {"Press2",     K::holdButton,  {628, 315,  64,  24}, marked("Press"),       {}, 10, E::change, &PanelForm::Press2Change},
  {"Held2",      K::toggle,      {696, 315,  64,  24}, marked("held"),        {}, 11, E::change, &PanelForm::Held2Change},
  {"Level2",     K::slider,      {764, 315, 108,  24}, "",            {}, 12, E::change, &PanelForm::Level2Change},
  {"Input3",     K::label,       {376, 351, 252,  18}, "",            {}, -1, E::none,   nullptr},
  {"Press3",     K::holdButton,  {628, 347,  64,  24}, marked("Press"),       {}, 13, E::change, &PanelForm::Press3Change},
  {"Held3",      K::toggle,      {696, 347,  64,  24}, marked("held"),        {}, 14, E::change, &PanelForm::Held3Change},
  {"Level3",     K::slider,      {764, 347, 108,  24}, "",            {}, 15, E::change, &PanelForm::Level3Change},
  {"TaskLabel",  K::label,       {376, 383, 152,  18}, marked("Task 0"),      {}, -1, E::none,   nullptr},
  {"TaskNumber", K::slider,      {532, 379, 184,  24}, "",            {}, 16, E::change, &PanelForm::TaskNumberChange},
  {"RunTask",    K::button,      {724, 379,  72,  24}, marked("Run"),         {}, 17, E::click,  &PanelForm::RunTaskClick},
  {"StopTask",   K::button,      {800, 379,  72,  24}, marked("Stop"),        {}, 18, E::click,  &PanelForm::StopTaskClick},
  {"TraceLabel", K::label,       {376, 413, 132,  18}, marked("Calls, newest first:"), {}, -1, E::none, nullptr},
  {"CopyTrace",  K::button,      {512, 409,  60,  22}, marked("Copy"),        {}, 19, E::click,  &PanelForm::CopyTraceClick},
  {"SaveCsv",    K::button,      {576, 409,  92,  22}, marked("Save CSV..."), {}, 20, E::click,  &PanelForm::SaveCsvClick},
  {"SavePng",    K::button,      {672, 409,  92,  22}, marked("Save PNG..."), {}, 21, E::click,  &PanelForm::SavePngClick},
  {"SaveInputs", K::button,      {768, 409, 104,  22}, marked("Save inputs..."), {}, 22, E::click, &PanelForm::SaveInputsClick},
  {"Trace",      K::textList,    {376, 433, 496, 159}, "",            {}, 23, E::none,   nullptr},
  // Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the panel, its drawings with it, for a projector.
  {"ZoomInShortcut", K::command, {  0,   0,   0,   0}, "\tCtrl++",   {}, -1, E::click,  &PanelForm::ZoomInClick},
  {"ZoomInKey",      K::command, {  0,   0,   0,   0}, "\tCtrl+=",   {}, -1, E::click,  &PanelForm::ZoomInClick},
  {"ZoomOutShortcut",K::command, {  0,   0,   0,   0}, "\tCtrl+-",   {}, -1, E::click,  &PanelForm::ZoomOutClick},
  {"ZoomResetShortcut",K::command,{ 0,   0,   0,   0}, "\tCtrl+0",   {}, -1, E::click,  &PanelForm::ZoomResetClick},
  {"Refresh",    K::timer,       {  0,   0,   0,   0}, "",            {}, -1, E::tick,   &PanelForm::RefreshTimer, kRefreshTimer},
  {"Live",       K::timer,       {  0,   0,   0,   0}, "",            {}, -1, E::tick,   &PanelForm::LiveTimer, kLiveTimer},
}};
// clang-format on

// Its captions are the program's own, said in the user's language.
inline constexpr ui::FormDefinition<PanelForm> kPanel{
    "Panel", {240, 140, 880, 630}, marked("Brick panel"), kFont,
    nullptr, kComponents,          ui::Words::program};

// A repeated name stops the build. This matters most for the three input rows, which are alike
// except for the digit in their names and handlers.
static_assert(ui::definition::namesUnique(std::span<const Row>(kComponents)),
              "two components of the panel share a name");
// Labels and the timer have -1 and stay out of the order; the rest run from 0 to 19. A component
// put in between shifts the ones after it: a new button behind Step takes 5, Speed becomes 6, and
// so on to the end.
static_assert(ui::definition::tabOrdersContiguous(std::span<const Row>(kComponents)),
              "the panel's tab orders must run 0, 1, 2, ... without gaps or repeats");
// E::none goes with nullptr, and any other event needs a method of PanelForm. Changing just one of
// the two in a row stops the build.
static_assert(ui::definition::eventsBound(std::span<const Row>(kComponents)),
              "a component of the panel has an event without handler or a handler without event");

}  // namespace kel::panel::definition
