#pragma once

#include <array>
#include <span>

#include "editor/editor_form.h"
#include "platform/ui/form_definition.h"

// The window definition of the program editor, pixels at 96 dpi, at its design size (the layout,
// editor/editor_layout.h, places every part for other sizes). Top: the examples to start from and
// the file buttons; the text with its line numbers (and its breakpoints) on the left and, beside
// it, what the current line does and the calls it becomes, then where a debugged run stands, with
// a variable's new value and a breakpoint's condition; below it Check, Download, Run, Stop and
// what they said, the debugger's Debug, Continue, Step, Step back and Continue back, the find and
// replace rows while they are shown, and the list of faults. Tab starts in the text and
// goes through the window top to bottom from there; Ctrl+Tab leaves the text.
namespace kel::editor::definition {

inline constexpr ui::FontSetting kFont{"Sans Serif", 12};
inline constexpr ui::FontSetting kTextFont{"Monospace", 13};

using Row = ui::ComponentDefinition<EditorForm>;
using K = ui::ComponentKind;
using E = ui::EventKind;

// clang-format off
inline constexpr std::array<Row, 62> kComponents{{
  //  name              kind           left  top  width height  caption                 font       tab  event     handler
  {"StartLabel",     K::label,       {  8,  12,  80,  18}, marked("Start from:"),            {},        -1, E::none,  nullptr},
  {"Example1",       K::button,      { 88,   8,  96,  24}, "Lineares Prg.",          {},        23, E::click, &EditorForm::Example1Click},
  {"Example2",       K::button,      {188,   8,  96,  24}, "WHILE",                  {},        24, E::click, &EditorForm::Example2Click},
  {"Example3",       K::button,      {288,   8,  96,  24}, "LOOP",                   {},        25, E::click, &EditorForm::Example3Click},
  {"Example4",       K::button,      {388,   8,  96,  24}, "IF-THEN-ELSE",           {},        26, E::click, &EditorForm::Example4Click},
  {"OpenButton",     K::button,      {520,   8,  88,  24}, marked("Open..."),                {},        27, E::click, &EditorForm::OpenClick},
  {"SaveButton",     K::button,      {616,   8,  88,  24}, marked("Save..."),                {},        28, E::click, &EditorForm::SaveClick},
  {"HelpButton",     K::button,      {712,   8,  88,  24}, marked("Help (F1)"),              {},        29, E::click, &EditorForm::HelpClick},
  {"TextLabel",      K::label,       {  8,  42,  96,  18}, marked("Program text:"),          {},        -1, E::none,  nullptr},
  {"FileLabel",      K::label,       {104,  42, 320,  18}, "",                       {},        -1, E::none,  nullptr},
  {"Text",           K::textEditor,  {  8,  62, 484, 334}, marked("Program text"),           kTextFont,  0, E::change, &EditorForm::TextChange},
  {"LineSentence",   K::label,       {500,  42, 288,  36}, "",                       {},        -1, E::none,  nullptr},
  {"CallsLabel",     K::label,       {500,  80, 288,  18}, "",                       {},        -1, E::none,  nullptr},
  {"Calls",          K::textList,    {500, 100, 288,  96}, marked("Calls of the current line"), {}, 1, E::none, nullptr},
  {"MomentLabel",    K::label,       {500, 200, 288,  18}, marked("Where the run stands:"),  {},        -1, E::none,  nullptr},
  {"Moment",         K::textList,    {500, 220, 288, 140}, marked("Variables, outputs, inputs and time of the run"), {}, 2, E::click, &EditorForm::MomentClick},
  {"ValueLabel",     K::label,       {500, 368,  72,  18}, marked("Value:"),                 {},        -1, E::none,  nullptr},
  {"ValueText",      K::textField,   {572, 364, 156,  24}, marked("New value of the chosen variable"), {}, 3, E::none, nullptr},
  {"SetValueButton", K::button,      {732, 364,  56,  24}, marked("Set"),                    {},         4, E::click, &EditorForm::SetValueClick, {}, {}, marked("Set the chosen variable")},
  {"ConditionLabel", K::label,       {500, 396,  72,  18}, marked("Condition:"),             {},        -1, E::none,  nullptr},
  {"ConditionText",  K::textField,   {572, 392, 156,  24}, marked("Condition of a breakpoint on the caret's line"), {}, 5, E::none, nullptr},
  {"SetConditionButton", K::button,  {732, 392,  56,  24}, marked("Set"),                    {},         6, E::click, &EditorForm::SetConditionClick, {}, {}, marked("Set a breakpoint with this condition on the caret's line")},
  {"CheckButton",    K::button,      {  8, 404,  88,  26}, marked("Check"),                  {},         7, E::click, &EditorForm::CheckClick},
  {"DownloadButton", K::button,      {104, 404,  88,  26}, marked("Download"),               {},         8, E::click, &EditorForm::DownloadClick},
  {"RunButton",      K::button,      {200, 404,  88,  26}, marked("Run"),                    {},         9, E::click, &EditorForm::RunClick},
  {"StopButton",     K::button,      {296, 404,  88,  26}, marked("Stop"),                   {},         10, E::click, &EditorForm::StopClick},
  {"Status",         K::label,       {392, 408, 400,  18}, "",                       {},        -1, E::none,  nullptr},
  {"DebugButton",    K::button,      {  8, 436,  92,  26}, marked("Debug"),                  {},        11, E::click, &EditorForm::DebugClick},
  {"ContinueButton", K::button,      {108, 436,  92,  26}, marked("Continue"),               {},        12, E::click, &EditorForm::ContinueClick},
  {"StepButton",     K::button,      {208, 436,  92,  26}, marked("Step"),                   {},        13, E::click, &EditorForm::StepClick},
  {"StepBackButton", K::button,      {308, 436,  92,  26}, marked("Step back"),              {},        14, E::click, &EditorForm::StepBackClick},
  {"ContinueBackButton", K::button,  {408, 436,  92,  26}, marked("Continue back"),          {},        15, E::click, &EditorForm::ContinueBackClick},
  {"FindLabel",      K::label,       {  8, 0,  90,  18}, marked("Find:"),                    {},        -1, E::none,  nullptr},
  {"FindText",       K::textField,   {100, 0, 240,  24}, marked("Find"),                     {},         16, E::change, &EditorForm::FindTextChange},
  {"FindNextButton", K::button,      {348, 0,  88,  24}, marked("Find next"),                {},         17, E::click, &EditorForm::FindNextClick},
  {"FindCloseButton",K::button,      {444, 0,  88,  24}, marked("Close"),                    {},         18, E::click, &EditorForm::FindCloseClick},
  {"ReplaceLabel",   K::label,       {  8, 0,  90,  18}, marked("Replace with:"),            {},        -1, E::none,  nullptr},
  {"ReplaceText",    K::textField,   {100, 0, 240,  24}, marked("Replace with"),             {},         19, E::none,  nullptr},
  {"ReplaceButton",  K::button,      {348, 0,  88,  24}, marked("Replace"),                  {},        20, E::click, &EditorForm::ReplaceClick},
  {"ReplaceAllButton",K::button,     {444, 0,  88,  24}, marked("Replace all"),              {},        21, E::click, &EditorForm::ReplaceAllClick},
  {"ErrorsLabel",    K::label,       {  8, 440, 400,  18}, marked("Faults (click one, or press Enter on it, to go there):"), {}, -1, E::none, nullptr},
  {"Errors",         K::textList,    {  8, 460, 784, 112}, marked("Faults of the text"),     {},        22, E::click, &EditorForm::ErrorsClick},
  {"OpenShortcut",   K::command,     {  0,   0,   0,   0}, "\tCtrl+O",               {},        -1, E::click, &EditorForm::OpenClick},
  {"SaveShortcut",   K::command,     {  0,   0,   0,   0}, "\tCtrl+S",               {},        -1, E::click, &EditorForm::SaveClick},
  {"FindShortcut",   K::command,     {  0,   0,   0,   0}, "\tCtrl+F",               {},        -1, E::click, &EditorForm::FindClick},
  {"ReplaceShortcut",K::command,     {  0,   0,   0,   0}, "\tCtrl+H",               {},        -1, E::click, &EditorForm::ReplaceOpenClick},
  {"FindNextShortcut",K::command,    {  0,   0,   0,   0}, "\tF3",                   {},        -1, E::click, &EditorForm::FindNextClick},
  {"FindBackShortcut",K::command,    {  0,   0,   0,   0}, "\tShift+F3",             {},        -1, E::click, &EditorForm::FindPreviousClick},
  {"FindEndShortcut",K::command,     {  0,   0,   0,   0}, "\tEscape",               {},        -1, E::click, &EditorForm::FindCloseClick},
  {"CommentShortcut",K::command,     {  0,   0,   0,   0}, "\tCtrl+/",               {},        -1, E::click, &EditorForm::CommentClick},
  {"HelpShortcut",   K::command,     {  0,   0,   0,   0}, "\tF1",                   {},        -1, E::click, &EditorForm::HelpClick},
  {"StopShortcut",   K::command,     {  0,   0,   0,   0}, "\tShift+F5",             {},        -1, E::click, &EditorForm::StopClick},
  {"DebugShortcut",  K::command,     {  0,   0,   0,   0}, "\tF5",                   {},        -1, E::click, &EditorForm::DebugKey},
  {"StepShortcut",   K::command,     {  0,   0,   0,   0}, "\tF10",                  {},        -1, E::click, &EditorForm::StepClick},
  {"StepBackShortcut",K::command,    {  0,   0,   0,   0}, "\tCtrl+F10",             {},        -1, E::click, &EditorForm::StepBackClick},
  {"ContinueBackShortcut",K::command,{  0,   0,   0,   0}, "\tCtrl+F5",              {},        -1, E::click, &EditorForm::ContinueBackClick},
  {"BreakpointShortcut",K::command,  {  0,   0,   0,   0}, "\tF9",                   {},        -1, E::click, &EditorForm::BreakpointClick},
  {"ZoomInShortcut", K::command,     {  0,   0,   0,   0}, "\tCtrl++",               {},        -1, E::click, &EditorForm::ZoomInClick},
  {"ZoomInKey",      K::command,     {  0,   0,   0,   0}, "\tCtrl+=",               {},        -1, E::click, &EditorForm::ZoomInClick},
  {"ZoomOutShortcut",K::command,     {  0,   0,   0,   0}, "\tCtrl+-",               {},        -1, E::click, &EditorForm::ZoomOutClick},
  {"ZoomResetShortcut",K::command,   {  0,   0,   0,   0}, "\tCtrl+0",               {},        -1, E::click, &EditorForm::ZoomResetClick},
  // While a debugged run goes, the editor looks a few times a second whether it paused.
  {"DebugTimer",     K::timer,       {  0,   0,   0,   0}, "",                       {},        -1, E::tick,  &EditorForm::DebugTimerTimer, {false, 30}},
}};
// clang-format on

inline constexpr ui::FormDefinition<EditorForm> kEditor{
    "Editor", {260, 120, 800, 600}, marked("Program editor"), kFont,
    nullptr,  kComponents,          ui::Words::program};

static_assert(ui::definition::namesUnique(std::span<const Row>(kComponents)),
              "two components of the editor share a name");
static_assert(ui::definition::tabOrdersContiguous(std::span<const Row>(kComponents)),
              "the editor's tab orders must run 0, 1, 2, ... without gaps or repeats");
static_assert(ui::definition::eventsBound(std::span<const Row>(kComponents)),
              "a component of the editor has an event without handler or a handler without event");

}  // namespace kel::editor::definition
