#pragma once

#include <array>
#include <span>

#include "editor/editor_form.h"
#include "platform/ui/form_definition.h"

// The window definition of the program editor, pixels at 96 dpi. Top: the examples to start from
// and the file buttons; the text with its line numbers on the left and, beside it, the calls the
// current line becomes; below it Check, Download, Run and what they said, and the list of faults.
// Tab starts in the text and goes through the window top to bottom from there.
namespace kel::editor::definition {

inline constexpr ui::FontSetting kFont{"Sans Serif", 12};
inline constexpr ui::FontSetting kTextFont{"Monospace", 13};

using Row = ui::ComponentDefinition<EditorForm>;
using K = ui::ComponentKind;
using E = ui::EventKind;

// clang-format off
inline constexpr std::array<Row, 20> kComponents{{
  //  name              kind           left  top  width height  caption                 font       tab  event     handler
  {"StartLabel",     K::label,       {  8,  12,  80,  18}, "Start from:",            {},        -1, E::none,  nullptr},
  {"Example1",       K::button,      { 88,   8,  96,  24}, "Lineares Prg.",          {},         6, E::click, &EditorForm::Example1Click},
  {"Example2",       K::button,      {188,   8,  96,  24}, "WHILE",                  {},         7, E::click, &EditorForm::Example2Click},
  {"Example3",       K::button,      {288,   8,  96,  24}, "LOOP",                   {},         8, E::click, &EditorForm::Example3Click},
  {"Example4",       K::button,      {388,   8,  96,  24}, "IF-THEN-ELSE",           {},         9, E::click, &EditorForm::Example4Click},
  {"OpenButton",     K::button,      {600,   8,  88,  24}, "Open...",                {},        10, E::click, &EditorForm::OpenClick},
  {"SaveButton",     K::button,      {696,   8,  88,  24}, "Save...",                {},        11, E::click, &EditorForm::SaveClick},
  {"TextLabel",      K::label,       {  8,  42,  96,  18}, "Program text:",          {},        -1, E::none,  nullptr},
  {"FileLabel",      K::label,       {104,  42, 320,  18}, "",                       {},        -1, E::none,  nullptr},
  {"Text",           K::textEditor,  {  8,  62, 420, 336}, "Program text",           kTextFont,  0, E::change, &EditorForm::TextChange},
  {"CallsLabel",     K::label,       {436,  42, 348,  18}, "",                       {},        -1, E::none,  nullptr},
  {"Calls",          K::textList,    {436,  62, 348, 336}, "Calls of the current line", {}, 1, E::none, nullptr},
  {"CheckButton",    K::button,      {  8, 406,  88,  26}, "Check",                  {},         2, E::click, &EditorForm::CheckClick},
  {"DownloadButton", K::button,      {104, 406,  88,  26}, "Download",               {},         3, E::click, &EditorForm::DownloadClick},
  {"RunButton",      K::button,      {200, 406,  88,  26}, "Run",                    {},         4, E::click, &EditorForm::RunClick},
  {"Status",         K::label,       {296, 410, 488,  18}, "",                       {},        -1, E::none,  nullptr},
  {"ErrorsLabel",    K::label,       {  8, 440, 400,  18}, "Faults (click one, or press Enter on it, to go there):", {}, -1, E::none, nullptr},
  {"Errors",         K::textList,    {  8, 460, 776,  84}, "Faults of the text",     {},         5, E::click, &EditorForm::ErrorsClick},
  {"OpenShortcut",   K::command,     {  0,   0,   0,   0}, "\tCtrl+O",               {},        -1, E::click, &EditorForm::OpenClick},
  {"SaveShortcut",   K::command,     {  0,   0,   0,   0}, "\tCtrl+S",               {},        -1, E::click, &EditorForm::SaveClick},
}};
// clang-format on

inline constexpr ui::FormDefinition<EditorForm> kEditor{
    "Editor", {260, 120, 800, 580}, "Program editor", kFont, nullptr, kComponents};

static_assert(ui::definition::namesUnique(std::span<const Row>(kComponents)),
              "two components of the editor share a name");
static_assert(ui::definition::tabOrdersContiguous(std::span<const Row>(kComponents)),
              "the editor's tab orders must run 0, 1, 2, ... without gaps or repeats");
static_assert(ui::definition::eventsBound(std::span<const Row>(kComponents)),
              "a component of the editor has an event without handler or a handler without event");

}  // namespace kel::editor::definition
