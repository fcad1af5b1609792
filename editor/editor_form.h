#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brick/spirit.h"
#include "debugger/debugger.h"
#include "editor/disk_copy.h"
#include "editor/editor_layout.h"
#include "editor/recent_files.h"
#include "language/compile.h"
#include "language/download.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/command.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_list.h"
#include "platform/ui/timer.h"

namespace kel::editor {

// The program editor: a window beside the main one where a person writes a program text in the
// brick's own terms, checks it, downloads it through the main window's brick control and runs
// it. Made from its definition (editor/editor_definition.h) like every window; it knows no
// toolkit, so the whole of it runs headless in tests.
class HelpForm;

class EditorForm : public ui::Form, private debugger::Debugger::Observer {
 public:
  // The window's title after the file's name, and the title of its questions.
  static constexpr std::string_view kTitle = marked("Program editor");

  // `spirit` is the main window's brick control, which outlives this window.
  EditorForm(ui::Application& application, brick::TSpirit& spirit);
  ~EditorForm() override;

  // Shows the window, or brings it to the front when it is open already. The first time it
  // stands beside `owner` (the main window), clear of it and its brick where the screen has room.
  void open(const ui::Form* owner = nullptr);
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
  bool modified() const noexcept { return text() != saved_; }
  // The program text as it is: what Text shows, or the whole of it while Text shows it cut (a
  // text with a line too long to edit, see editor/long_lines.h).
  const std::string& text() const noexcept { return whole_ ? *whole_ : Text.text(); }
  // How large the text is shown, in percent (see ui::kZoomSteps).
  int zoom() const noexcept { return zoom_; }
  // The language's reference, once F1 made it.
  HelpForm* help() const noexcept { return help_.get(); }
  // The debugger of the text's runs: its breakpoints and where a debugged run stands.
  const debugger::Debugger& debugging() const noexcept { return debugger_; }

  std::array<ui::Button*, 4> examples{
      &component<ui::Button>("Example1"), &component<ui::Button>("Example2"),
      &component<ui::Button>("Example3"), &component<ui::Button>("Example4")};
  ui::Button& OpenButton = component<ui::Button>("OpenButton");
  ui::Button& SaveButton = component<ui::Button>("SaveButton");
  ui::Label& FileLabel = component<ui::Label>("FileLabel");
  ui::TextEditor& Text = component<ui::TextEditor>("Text");
  ui::Label& LineSentence = component<ui::Label>("LineSentence");
  ui::Label& CallsLabel = component<ui::Label>("CallsLabel");
  ui::TextList& Calls = component<ui::TextList>("Calls");
  ui::Button& CheckButton = component<ui::Button>("CheckButton");
  ui::Button& DownloadButton = component<ui::Button>("DownloadButton");
  ui::Button& RunButton = component<ui::Button>("RunButton");
  ui::Button& StopButton = component<ui::Button>("StopButton");
  ui::Label& Status = component<ui::Label>("Status");
  ui::TextField& FindText = component<ui::TextField>("FindText");
  ui::TextField& ReplaceText = component<ui::TextField>("ReplaceText");
  ui::Label& ErrorsLabel = component<ui::Label>("ErrorsLabel");
  ui::TextList& Errors = component<ui::TextList>("Errors");
  ui::TextList& Moment = component<ui::TextList>("Moment");
  ui::TextField& ValueText = component<ui::TextField>("ValueText");
  ui::TextField& ConditionText = component<ui::TextField>("ConditionText");
  ui::Timer& DebugTimer = component<ui::Timer>("DebugTimer");

  void Example1Click() { startFrom(0); }
  void Example2Click() { startFrom(1); }
  void Example3Click() { startFrom(2); }
  void Example4Click() { startFrom(3); }
  // Open... (Ctrl+O) asks for a file and shows its text; with files opened before, the button's
  // menu offers them too. Save... (Ctrl+S) asks where to and writes the text there. The first
  // dialog starts in the user's documents, later ones in the folder of the last file.
  void OpenClick();
  void SaveClick();
  // Help (F1) shows the language's reference at the command of the caret's line.
  void HelpClick();
  void TextChange();
  // Check lists every fault of the text; Download sends it to the brick when it has none; Run
  // starts every task it describes, downloading it first where the brick holds something else;
  // Stop (Shift+F5) stops every task, as the brick does when another program is selected.
  void CheckClick();
  void DownloadClick();
  void RunClick();
  void StopClick();
  // A click or Enter on a fault moves the cursor to it.
  void ErrorsClick();
  // Ctrl+F and Ctrl+H show the find and replace rows; F3 and Shift+F3 find the next and the one
  // before; Escape or Close hides the rows again.
  void FindClick();
  void ReplaceOpenClick();
  void FindTextChange();
  void FindNextClick();
  void FindPreviousClick();
  void FindCloseClick();
  void ReplaceClick();
  void ReplaceAllClick();
  // Ctrl+/ puts "# " before the selected lines, or takes it away.
  void CommentClick();
  // F9 and a click in the margin set a breakpoint on the line (or the next that runs), or clear
  // it. Debug checks and downloads the text and runs it until a breakpoint's line is about to
  // run; F5 is Debug, and Continue while paused. Step (F10) runs the followed task's line, Step
  // back (Ctrl+F10) goes back to before the line it ran last, Continue back (Ctrl+F5) to the last
  // moment a breakpoint's line was about to run; Stop (Shift+F5) ends a debugged run.
  void BreakpointClick();
  void DebugClick();
  void DebugKey();
  void ContinueClick();
  void StepClick();
  void StepBackClick();
  void ContinueBackClick();
  // A variable chosen in Moment takes the value typed beside it with Set (or Enter); the
  // condition typed below goes with a breakpoint on the caret's line.
  void MomentClick();
  void SetValueClick();
  void SetConditionClick();
  // While a run is debugged: whether it paused, or the panel moved it.
  void DebugTimerTimer();
  // Ctrl+plus, Ctrl+minus and Ctrl+0 make the text larger, smaller and its own size again.
  void ZoomInClick();
  void ZoomOutClick();
  void ZoomResetClick();

 private:
  // Runs `then` once the text's changes are saved or a person let them go; asks when there are
  // any. Nothing runs when they cancel.
  void settleChanges(std::function<void()> then);
  void askSavePath(std::function<void()> afterSaving);
  void saveTo(const std::string& path, const std::function<void()>& afterSaving);
  void writeTo(const std::string& path);
  void openFrom(const std::string& path);
  void openAsked();
  void startFrom(std::size_t example);
  void showText(std::string text, std::string origin, std::string path);
  // Puts `text` into Text, cut and read-only where it has a line too long to edit.
  void showWhole(std::string text);
  // False, saying why, while the text is shown cut.
  bool changeable();
  bool mayClose();
  void place(const ui::Form* owner);
  void layOut(view::Size inside);
  // Checks the text as it is now and shows its faults: the list, the marks in the text.
  language::Compiled showFaults();
  // Compiles the text and lists its faults (as Check does), with the status they give.
  language::Compiled check();
  static std::size_t errorsOf(const language::Compiled& compiled);
  // Downloads `compiled` (which has no errors); true when it went through.
  void download(const language::Compiled& compiled);
  // Whether the brick holds something else than the text shown (changed since its download, or
  // another download since).
  bool downloadIsOld() const;
  // What the text came from and whether it changed since: in the file label and the title.
  void showFile();
  // The name of path() without its folder.
  std::string fileName() const;
  void showLineCalls();
  void showRecentFiles();
  // A file opened or saved comes first on the Open button's menu; one that could not be opened
  // goes from it. Both are kept as the panel's place is.
  void remember(const std::string& path);
  void forget(const std::string& path);
  void showFind(bool replace);
  void findAgain(bool forwards);
  void setZoom(int percent);
  // Puts `example` into the text above the caret's line, as deep as it is, as one step.
  void insertExample(std::string_view example);
  std::string folder() const;
  // The debugger's side (editor/editor_debug.cpp).
  void debuggerChanged() override;
  // Runs `act` on the debugger, starting a run first when none is held and `start` says how;
  // what it refuses goes to the status.
  enum class Start { no, running, stepping };
  void debugging(Start start, const std::function<void()>& act);
  bool startDebugging(bool stepping);
  void showBreakpoints();
  void showMoment();
  // Ends a debugged run before the text is run, downloaded or changed otherwise.
  void endDebugging(debugger::Debugger::Why why);
  void toggleBreakpoint(int line);
  // Lists a download's refusal as a fault of its line, with the status.
  void showRefusal(const language::DownloadError& refused);

  brick::TSpirit& spirit_;
  debugger::Debugger debugger_{spirit_};
  std::string breakpointText_;        // the text as the breakpoints last followed it
  std::vector<int> momentVariables_;  // the variable of each of Moment's lines; -1: none
  int chosenVariable_ = -1;           // the variable a value typed goes to
  int pausedShown_ = 0;               // the paused line the caret was last taken to
  std::unique_ptr<HelpForm> help_;
  std::string path_;
  std::string origin_;  // what the text came from, for a person: a file name or an example
  std::string saved_;   // the text as it was last opened, started from or saved
  std::optional<std::string> whole_;  // the text, while Text shows it cut
  std::string cutNote_;               // what the status says of that
  std::string lastFolder_;            // of the file last opened or saved
  DiskCopy disk_;                     // what path_ held when it was opened or saved
  RecentFiles recent_;
  std::vector<ui::TextPosition> faultPlaces_;  // where each item of Errors goes
  std::optional<std::string> downloaded_;      // the text as this window last downloaded it
  decltype(brick::TSpiritEvents::OnDownloadDone) downloadsBefore_;  // the slot as it was
  std::uint64_t downloadsDone_ = 0;  // downloads the brick reported, anyone's
  std::uint64_t ownDownloads_ = 0;   // downloadsDone_ after this window's last one
  int lastProgram_ = language::kDefaultProgram;
  view::Size inside_;  // the window's inside as last laid out
  CaptionWidths captionWidths_;
  int zoom_ = 100;
  bool findShown_ = false;
  bool placed_ = false;
  bool closing_ = false;  // a person let the changes go: the next close goes ahead
  bool asking_ = false;   // the question about the changes is open
  bool wasModified_ = false;
  int callsLine_ = 0;
  std::uint64_t callsRevision_ = 0;  // the text's change revision the calls were shown for
  std::uint64_t checked_ = 0;        // the text's change revision its faults were last shown for
};

}  // namespace kel::editor
