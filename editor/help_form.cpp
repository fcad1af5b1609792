#include "editor/help_form.h"

#include <algorithm>

#include "editor/help_definition.h"
#include "platform/ui/beside_owner.h"

namespace kel::editor {

namespace {

const com::ClassRegistry& noControls() {
  static const com::ClassRegistry registry;  // the reference hosts no control
  return registry;
}

}  // namespace

HelpForm::HelpForm(ui::Application& application, std::function<void(std::string_view)> insert)
    : Form(application, noControls(), definition::kHelp),
      help_(helpText()),
      insert_(std::move(insert)) {
  std::vector<std::string> names;
  for (const HelpSection& section : help_.sections) names.push_back(section.name);
  Entries.setLines(std::move(names));
  Reference.setText(help_.text);
  Reference.setReadOnly(true);
  setMinimumSize(definition::kHelpMinimumInside);
  setOnResize([this](view::Size inside) { layOut(inside); });
}

void HelpForm::open(const ui::Form& owner, std::string_view code) {
  if (!placed_) {
    placed_ = true;
    ui::placeBesideOwner(realise(), owner, definition::kHelpMinimumInside);
  }
  show();
  showSection(sectionFor(help_, code));
}

void HelpForm::showSection(std::size_t section) {
  const int line = help_.sections.at(section).line;
  // The part from its title on, in view, the caret at its start for a reader to read on from:
  // from the text's end, the view comes back up as far as the title, which then stands on top.
  const ui::TextPosition end = ui::positionOf(help_.text, help_.text.size());
  Reference.select({end, end}, false);
  Reference.select({{line, 1}, {line, 1}});
  ReferenceChange();
}

void HelpForm::layOut(view::Size inside) {
  const int width = std::max(inside.width, definition::kHelpMinimumInside.width);
  const int height = std::max(inside.height, definition::kHelpMinimumInside.height);
  const int list = std::clamp(width / 5, 140, 200);
  const int buttons = height - 8 - 26;
  component<ui::Component>("EntriesLabel").setBounds({8, 8, list, 18});
  Entries.setBounds({8, 28, list, buttons - 8 - 28});
  component<ui::Component>("ReferenceLabel").setBounds({16 + list, 8, 200, 18});
  Reference.setBounds({16 + list, 28, width - 24 - list, buttons - 8 - 28});
  InsertButton.setBounds({8, buttons, 260, 26});
  component<ui::Component>("CloseButton").setBounds({width - 8 - 88, buttons, 88, 26});
}

void HelpForm::EntriesClick() {
  if (Entries.activated() >= 0) showSection(static_cast<std::size_t>(Entries.activated()));
}

void HelpForm::ReferenceChange() {
  // The words' part has no example to put in.
  InsertButton.setEnabled(!help_.sections.at(section()).example.empty());
}

void HelpForm::InsertClick() {
  const std::string& example = help_.sections.at(section()).example;
  if (!example.empty()) insert_(example);
}

void HelpForm::CloseClick() {
  close();
}

}  // namespace kel::editor
