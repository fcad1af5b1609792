#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/help_text.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/text_list.h"

namespace kel::editor {

// The language's reference, built into the program (F1 in the editor): every command with its
// forms and an example, in a text a screen reader reads as it reads the program; the list beside
// it goes to a command's part, and a button puts that command's example into the program text.
class HelpForm : public ui::Form {
 public:
  // `insert` puts an example into the program text.
  HelpForm(ui::Application& application, std::function<void(std::string_view)> insert);

  // Shows the part of the command `code` (the editor's caret line) starts with; the first time
  // beside `owner`, the editor.
  void open(const ui::Form& owner, std::string_view code);
  // The part the reference's caret is in.
  std::size_t section() const { return sectionAt(help_, Reference.cursor().line); }

  ui::TextList& Entries = component<ui::TextList>("Entries");
  ui::TextEditor& Reference = component<ui::TextEditor>("Reference");
  ui::Button& InsertButton = component<ui::Button>("InsertButton");

  void EntriesClick();
  void ReferenceChange();
  void InsertClick();
  void CloseClick();

 private:
  void showSection(std::size_t section);
  void layOut(view::Size inside);

  HelpText help_;
  std::function<void(std::string_view)> insert_;
  bool placed_ = false;
};

}  // namespace kel::editor
