#pragma once

#include <array>
#include <functional>
#include <string>

#include "brick/spirit.h"
#include "language/compile.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/command.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/text_list.h"

namespace kel::editor {

// The program editor: a window beside the main one where a person writes a program text in the
// brick's own terms, checks it, downloads it through the main window's brick control and runs
// it. Made from its definition (editor/editor_definition.h) like every window; it knows no
// toolkit, so the whole of it runs headless in tests.
class EditorForm : public ui::Form {
 public:
  // `spirit` is the main window's brick control, which outlives this window.
  EditorForm(ui::Application& application, brick::TSpirit& spirit);

  // Shows the window, or brings it to the front when it is open already.
  void open();
  // Whether `beside` (the main window, whose close ends the program) may close now: yes when the
  // text has no unsaved changes; else this asks about them and closes `beside` once they are
  // saved or let go.
  bool mayCloseBeside(ui::Form& beside);
  // Runs `then`, an action of `beside` that would lose the text's unsaved changes (the main
  // window's Exit): at once, within the running event, when there are none; else once a person,
  // asked here, saved them or let them go, as an event of `beside` (whose error box then stands
  // beside it). Nothing runs when they cancel or the save fails. Let go of, the changes stay in
  // the text until `then` has ended the program, so that nothing is lost when it fails.
  void afterChanges(ui::Form& beside, ui::Handler then);

  // The file the text was last opened from or saved to (empty before), and whether the text
  // differs from what that file (or the example it started from) holds.
  const std::string& path() const noexcept { return path_; }
  bool modified() const noexcept { return Text.text() != saved_; }

  std::array<ui::Button*, 4> examples{
      &component<ui::Button>("Example1"), &component<ui::Button>("Example2"),
      &component<ui::Button>("Example3"), &component<ui::Button>("Example4")};
  ui::Button& OpenButton = component<ui::Button>("OpenButton");
  ui::Button& SaveButton = component<ui::Button>("SaveButton");
  ui::Label& FileLabel = component<ui::Label>("FileLabel");
  ui::TextEditor& Text = component<ui::TextEditor>("Text");
  ui::Label& CallsLabel = component<ui::Label>("CallsLabel");
  ui::TextList& Calls = component<ui::TextList>("Calls");
  ui::Button& CheckButton = component<ui::Button>("CheckButton");
  ui::Button& DownloadButton = component<ui::Button>("DownloadButton");
  ui::Button& RunButton = component<ui::Button>("RunButton");
  ui::Label& Status = component<ui::Label>("Status");
  ui::TextList& Errors = component<ui::TextList>("Errors");

  void Example1Click() { startFrom(0); }
  void Example2Click() { startFrom(1); }
  void Example3Click() { startFrom(2); }
  void Example4Click() { startFrom(3); }
  // Open... (Ctrl+O) asks for a file and shows its text; Save... (Ctrl+S) asks where to and
  // writes the text there. The folder of the last file opened or saved is where both start.
  void OpenClick();
  void SaveClick();
  void TextChange();
  // Check lists every fault of the text; Download sends it to the brick when it has none; Run
  // starts the first task it describes.
  void CheckClick();
  void DownloadClick();
  void RunClick();
  // A click or Enter on a fault moves the cursor to it.
  void ErrorsClick();

 private:
  // Runs `then` once the text's changes are saved or a person let them go; asks when there are
  // any. Nothing runs when they cancel.
  void settleChanges(std::function<void()> then);
  void askSavePath(std::function<void()> afterSaving);
  void saveTo(const std::string& path);
  void openFrom(const std::string& path);
  void startFrom(std::size_t example);
  void showText(std::string text, std::string origin, std::string path);
  bool mayClose();
  // Compiles the text and lists its faults (as Check does).
  language::Compiled check();
  // What the text came from and whether it changed since: in the file label and the title.
  void showFile();
  // The name of path() without its folder.
  std::string fileName() const;
  void showLineCalls();
  std::string folder() const;

  brick::TSpirit& spirit_;
  std::string path_;
  std::string origin_;           // what the text came from, for a person: a file name or an example
  std::string saved_;            // the text as it was last opened, started from or saved
  std::string lastFolder_;       // of the file last opened or saved
  std::vector<int> errorLines_;  // the line and column each item of Errors goes to
  std::vector<int> errorColumns_;
  bool closing_ = false;  // a person let the changes go: the next close goes ahead
  bool asking_ = false;   // the question about the changes is open
  bool wasModified_ = false;
  int callsLine_ = 0;
};

}  // namespace kel::editor
