#pragma once

#include <array>
#include <span>

#include "editor/help_form.h"
#include "platform/ui/form_definition.h"

// The window definition of the language's reference, pixels at 96 dpi, at its design size (the
// form places its parts for other sizes): the commands on the left, the reference beside them,
// the buttons below.
namespace kel::editor::definition {

using HelpRow = ui::ComponentDefinition<HelpForm>;

// clang-format off
inline constexpr std::array<HelpRow, 7> kHelpComponents{{
  //  name              kind                    left  top  width height  caption                     font       tab  event     handler
  {"EntriesLabel",   ui::ComponentKind::label,      {  8,   8, 152,  18}, marked("Commands:"),                 {},        -1, ui::EventKind::none,  nullptr},
  {"Entries",        ui::ComponentKind::textList,   {  8,  28, 152, 410}, marked("Commands of the language"),  {},         0, ui::EventKind::click, &HelpForm::EntriesClick},
  {"ReferenceLabel", ui::ComponentKind::label,      {168,   8, 200,  18}, marked("Reference:"),                {},        -1, ui::EventKind::none,  nullptr},
  {"Reference",      ui::ComponentKind::textEditor, {168,  28, 584, 410}, marked("Language reference"),        {"Monospace", 13}, 1, ui::EventKind::change, &HelpForm::ReferenceChange},
  {"InsertButton",   ui::ComponentKind::button,     {  8, 446, 260,  26}, marked("Put the example into the text"), {},    2, ui::EventKind::click, &HelpForm::InsertClick},
  {"CloseButton",    ui::ComponentKind::button,     {664, 446,  88,  26}, marked("Close"),                     {},         3, ui::EventKind::click, &HelpForm::CloseClick},
  {"CloseShortcut",  ui::ComponentKind::command,    {  0,   0,   0,   0}, "\tEscape",                  {},        -1, ui::EventKind::click, &HelpForm::CloseClick},
}};
// clang-format on

inline constexpr ui::FormDefinition<HelpForm> kHelp{
    "Help",
    {300, 140, 660, 466},
    marked("Language reference \xE2\x80\x93 Program editor"),
    {"Sans Serif", 12},
    nullptr,
    kHelpComponents,
    ui::Words::program};
inline constexpr view::Size kHelpMinimumInside{480, 320};

static_assert(ui::definition::namesUnique(std::span<const HelpRow>(kHelpComponents)),
              "two components of the reference share a name");
static_assert(ui::definition::tabOrdersContiguous(std::span<const HelpRow>(kHelpComponents)),
              "the reference's tab orders must run 0, 1, 2, ... without gaps or repeats");
static_assert(ui::definition::eventsBound(std::span<const HelpRow>(kHelpComponents)),
              "a component of the reference has an event without handler or one without event");

}  // namespace kel::editor::definition
