#include "editor/editor_form.h"

#include <algorithm>
#include <set>
#include <utility>

#include "editor/caption_widths.h"
#include "editor/code_colours.h"
#include "editor/code_keys.h"
#include "editor/editor_definition.h"
#include "editor/editor_layout.h"
#include "editor/examples.h"
#include "editor/help_form.h"
#include "editor/line_calls.h"
#include "editor/long_lines.h"
#include "language/download.h"
#include "language/sentence.h"
#include "platform/text/translate.h"
#include "platform/text/word_list.h"
#include "platform/ui/beside_owner.h"
#include "platform/ui/zoom.h"

namespace kel::editor {

namespace {

const com::ClassRegistry& noControls() {
  static const com::ClassRegistry registry;  // the editor hosts no control of its own
  return registry;
}

using text::format;
using text::tr;
using text::trn;

constexpr std::string_view kTitleSeparator = " \xE2\x80\x93 ";  // an en dash, in UTF-8
constexpr std::string_view kTextToolTip = marked(
    "Tab and Shift+Tab indent and unindent the line; Ctrl+Tab and Ctrl+Shift+Tab move on "
    "to the next control and back");

// "0", "0 and 1", "0, 1 and 2".
std::string listed(const std::vector<int>& numbers) {
  std::vector<std::string> words;
  for (const int number : numbers) words.push_back(std::to_string(number));
  return text::andList(words);
}

// "2 tasks, 9 calls": what a sound text holds, as the status says it.
std::string tasksAndCalls(std::size_t tasks, std::size_t calls) {
  // TRANSLATORS: what a text holds, in the editor's status ("No faults: program 3, 1 task,
  // 9 calls.").
  return format(tr("%1$s, %2$s"), format(trn("%1$s task", "%1$s tasks", tasks), tasks),
                format(trn("%1$s call", "%1$s calls", calls), calls));
}

// The tasks a text describes, in the order of their numbers, each once; task 0 for a text
// without a heading, whose commands are task 0.
std::vector<int> tasksOf(const language::Compiled& compiled) {
  const std::set<int> tasks(compiled.tasks.begin(), compiled.tasks.end());
  if (tasks.empty()) return {compiled.firstTask};
  return {tasks.begin(), tasks.end()};
}

}  // namespace

EditorForm::EditorForm(ui::Application& application, brick::TSpirit& spirit)
    : Form(application, noControls(), definition::kEditor), spirit_(spirit) {
  for (std::size_t i = 0; i < kExamples.size(); ++i)
    examples[i]->setCaption(std::string(kExamples[i].caption));
  setCloseQuery([this] { return mayClose(); });
  // Captions in another language may need more room than the definition gives them.
  captionWidths_ = captionWidths(*this, application.toolkit());
  setMinimumSize(minimumInside(captionWidths_));
  setOnResize([this](view::Size inside) { layOut(inside); });
  Text.setKeyFilter(codeKey);
  Text.setColours(kTextColours);
  Text.setColouring(lineColours);
  LineSentence.setWraps(true);
  Text.setToolTip(std::string(tr(kTextToolTip)));
  Text.setOnDrop(
      [this](const std::string& path) { settleChanges([this, path] { openFrom(path); }); });
  FindText.setOnEnter([this] { FindNextClick(); });
  ReplaceText.setOnEnter([this] { ReplaceClick(); });
  ValueText.setOnEnter([this] { SetValueClick(); });
  ConditionText.setOnEnter([this] { SetConditionClick(); });
  Text.setOnMarginClick([this](int line) { toggleBreakpoint(line); });
  debugger_.setObserver(this);
  // Every download the brick reports, this window's or another's (a button of the main
  // window): Run downloads the text again when the brick holds another program since.
  downloadsBefore_ = std::move(spirit_.Events.OnDownloadDone);
  spirit_.Events.OnDownloadDone = [this](brick::TSpirit& sender, std::int16_t code,
                                         std::int16_t number) {
    ++downloadsDone_;
    if (downloadsBefore_) downloadsBefore_(sender, code, number);
  };
  if (const auto saved = application.toolkit().setting(RecentFiles::kSetting))
    recent_ = RecentFiles(*saved);
  if (const auto saved = application.toolkit().setting(ui::zoomSetting(name()))) {
    if (const auto percent = ui::parseZoom(*saved)) zoom_ = *percent;
  }
  setZoom(zoom_);
  showRecentFiles();
  layOut({definition::kEditor.bounds.width, definition::kEditor.bounds.height});
  showFile();
  showLineCalls();
  showMoment();
}

EditorForm::~EditorForm() {
  debugger_.setObserver(nullptr);
  // A run held for this window is not left standing still with no one to go on with it.
  try {
    if (debugger_.held()) debugger_.stop(debugger::Debugger::Why::closed);
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): a destructor cannot say more
  }
  spirit_.Events.OnDownloadDone = std::move(downloadsBefore_);
}

void EditorForm::open(const ui::Form* owner) {
  const bool first = !placed_;
  if (first) {
    placed_ = true;
    place(owner);
  }
  show();
  // Opened, the window is for typing: the caret in the text, where Tab starts too.
  if (first) Text.select(Text.selection());
}

void EditorForm::place(const ui::Form* owner) {
  if (owner) ui::placeBesideOwner(realise(), *owner, minimumInside(captionWidths_));
}

void EditorForm::layOut(view::Size inside) {
  inside_ = inside;
  for (const EditorPart& part : layoutEditor(inside, findShown_, captionWidths_)) {
    ui::Component& shown = component<ui::Component>(part.name);
    if (shown.bounds() != part.place) shown.setBounds(part.place);
  }
  for (const char* name : {"FindLabel", "FindText", "FindNextButton", "FindCloseButton",
                           "ReplaceLabel", "ReplaceText", "ReplaceButton", "ReplaceAllButton"})
    component<ui::Component>(name).setVisible(findShown_);
}

void EditorForm::showText(std::string text, std::string origin, std::string path) {
  endDebugging(debugger::Debugger::Why::textChanged);
  // The editor keeps "\n" between lines, whatever the file had: the language takes both, and a
  // text saved again is the same on every system. A "\r" of its own stays what it is.
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') lines.push_back(text[i]);
  showWhole(std::move(lines));
  saved_ = this->text();
  // Breakpoints belong to the text they were set in, not to the next one.
  while (!debugger_.breakpoints().empty())
    debugger_.breakpoints().clear(debugger_.breakpoints().all().front().line);
  breakpointText_ = saved_;
  showBreakpoints();
  origin_ = std::move(origin);
  path_ = std::move(path);
  Status.setText(cutNote_);
  wasModified_ = false;
  callsLine_ = 0;
  showFile();
  showLineCalls();
  showFaults();
}

void EditorForm::showWhole(std::string text) {
  auto cut = cutLongLines(text);
  Text.setReadOnly(cut.has_value());
  if (!cut) {
    whole_.reset();
    cutNote_.clear();
    return Text.setText(std::move(text));
  }
  whole_ = std::move(text);
  Text.setText(std::move(cut->shown));
  cutNote_ = format(tr("Line %1$s is too long to change here (%2$s bytes): the text is shown cut "
                       "and read-only; Check, Download and Save take it whole."),
                    cut->firstLong, cut->longest);
  Status.setText(cutNote_);
}

bool EditorForm::changeable() {
  if (!whole_) return true;
  Status.setText(std::string(tr("The text is shown cut and cannot be changed here.")));
  return false;
}

void EditorForm::startFrom(std::size_t example) {
  settleChanges([this, example] {
    disk_.forget();
    showText(std::string(kExamples[example].text),
             format(tr("%1$s (example)"), kExamples[example].caption), "");
  });
}

void EditorForm::settleChanges(std::function<void()> then) {
  if (!modified()) return then();
  // One question at a time: a second Exit or close while it is open waits for its answer.
  if (asking_) return show();
  asking_ = true;
  application().toolkit().ask(
      window(), tr(kTitle), tr("The program text has changes that are not saved. Save them first?"),
      {std::string(tr("Save...")), std::string(tr("Discard")), std::string(tr("Cancel"))},
      [this, then = std::move(then)](std::size_t answer) {
        asking_ = false;
        events().deliver([this, answer, then] {
          if (answer == 0) askSavePath(then);
          if (answer == 1) then();
        });
      });
}

bool EditorForm::mayClose() {
  if (std::exchange(closing_, false) || !modified()) {
    endDebugging(debugger::Debugger::Why::closed);
    return true;
  }
  settleChanges([this] {
    // Let go of, the changes are gone: opened again, the window shows what was saved.
    showWhole(saved_);
    wasModified_ = false;
    showFile();
    closing_ = true;
    close();
  });
  return false;
}

bool EditorForm::mayCloseBeside(ui::Form& beside) {
  if (!modified()) return true;
  afterChanges(beside, [this, &beside] {
    // Saved or let go: `beside`'s close asks again, and now goes ahead.
    showWhole(saved_);
    wasModified_ = false;
    showFile();
    beside.close();
  });
  return false;
}

void EditorForm::afterChanges(ui::Form& beside, ui::Handler then) {
  if (!modified()) return then();
  show();  // the changes are asked about where a person can see them
  // The continuation runs through the other window's event delivery, not this one's, because it is
  // that window's action which goes on.
  settleChanges([&beside, then = std::move(then)] { beside.events().deliver(then); });
}

void EditorForm::TextChange() {
  // The caret moved, or the text changed: only a change is checked again.
  if (Text.changeRevision() != checked_) {
    // A line typed or pasted too long to edit: from now on the text is shown cut.
    const ui::LinesChanged lines = Text.linesChanged();
    for (int line = lines.first; line < lines.first + lines.inserted; ++line) {
      if (ui::lineOf(Text.text(), line).size() > kLongestShownLine) {
        showWhole(Text.text());
        break;
      }
    }
    if (modified() != wasModified_) {
      wasModified_ = modified();
      showFile();
    }
    if (text() != breakpointText_) {
      debugger_.breakpoints().textChanged(breakpointText_, text());
      breakpointText_ = text();
      showBreakpoints();
      endDebugging(debugger::Debugger::Why::textChanged);
    }
    showFaults();
  }
  showLineCalls();
}

void EditorForm::showFile() {
  const std::string from = origin_.empty() ? std::string(tr("new text")) : origin_;
  // TRANSLATORS: beside "Program text:", where the text came from, and that it was changed since.
  FileLabel.setText(modified() ? format(tr("%1$s, changed"), from) : from);
  // The title names the file Save... writes to, with a star while the text differs from it, so
  // that a window in the task bar tells which program it holds. An example has no file yet.
  setCaption((path_.empty() ? std::string(tr("Untitled")) : fileName()) + (modified() ? "*" : "") +
             std::string(kTitleSeparator) + std::string(tr(kTitle)));
}

void EditorForm::showLineCalls() {
  const int line = Text.cursor().line;
  // The caret moving along its line changes nothing beside the text.
  if (line == callsLine_ && Text.changeRevision() == callsRevision_) return;
  callsRevision_ = Text.changeRevision();
  if (line != callsLine_) {
    callsLine_ = line;
    CallsLabel.setText(format(tr("Line %1$s becomes:"), line));
  }
  const std::string_view code = ui::lineOf(text(), line);
  // In words for a person learning the language; a line with a fault has its faults instead.
  const std::string sentence = language::lineSentence(code);
  // TRANSLATORS: a line's sentence beside the text: "Line 4 does the indented lines 5 times.".
  LineSentence.setText(sentence.empty() ? std::string()
                                        : format(tr("Line %1$s %2$s."), line, sentence));
  Calls.setLines(lineCalls(code));
}

language::Compiled EditorForm::showFaults() {
  checked_ = Text.changeRevision();
  language::Compiled compiled = language::compile(text());
  // TRANSLATORS: what the faults of a text not saved yet name as its file ("program:3:3: ...").
  const std::string file =
      path_.empty() ? std::string(text::trc("unsaved text", "program")) : fileName();
  std::vector<std::string> lines;
  std::vector<ui::TextMark> marks;
  faultPlaces_.clear();
  int marked = 0;  // the last line whose marks are made
  for (const language::Diagnostic& fault : compiled.diagnostics) {
    const std::string_view line = ui::lineOf(text(), fault.at.line);
    const int column = ui::characterColumn(line, fault.at.column);
    faultPlaces_.push_back({fault.at.line, column});
    language::Diagnostic shown = fault;
    shown.at.column = column;
    lines.push_back(language::diagnosticText(file, shown));
    if (fault.at.line == marked) continue;
    marked = fault.at.line;
    for (ui::TextMark& mark :
         lineMarks(line, fault.at.line, language::diagnosticsOfLine(compiled, fault.at.line)))
      marks.push_back(std::move(mark));
  }
  Errors.setLines(std::move(lines));
  Text.setMarks(std::move(marks));
  ErrorsLabel.setText(
      compiled.diagnostics.empty()
          ? std::string(tr("Faults: none."))
          : format(tr("Faults (%1$s; click one, or press Enter on it, to go there):"),
                   compiled.diagnostics.size()));
  return compiled;
}

std::size_t EditorForm::errorsOf(const language::Compiled& compiled) {
  return static_cast<std::size_t>(std::ranges::count(
      compiled.diagnostics, language::Severity::error, &language::Diagnostic::severity));
}

language::Compiled EditorForm::check() {
  language::Compiled compiled = showFaults();
  if (const std::size_t errors = errorsOf(compiled); errors > 0) {
    Status.setText(format(
        trn("%1$s fault found; nothing was sent.", "%1$s faults found; nothing was sent.", errors),
        errors));
    return compiled;
  }
  // Warnings stop nothing, but the status does not hide them.
  const std::size_t warnings = compiled.diagnostics.size();
  const std::string holds =
      tasksAndCalls(compiled.tasks.empty() ? 1 : compiled.tasks.size(), compiled.calls.size());
  if (warnings == 0) {
    Status.setText(format(tr("No faults: program %1$s, %2$s."), compiled.program, holds));
  } else {
    Status.setText(format(trn("No faults, %1$s warning: program %2$s, %3$s.",
                              "No faults, %1$s warnings: program %2$s, %3$s.", warnings),
                          warnings, compiled.program, holds));
  }
  return compiled;
}

void EditorForm::CheckClick() {
  check();
}

void EditorForm::download(const language::Compiled& compiled) {
  downloaded_.reset();
  try {
    language::download(compiled, spirit_);
  } catch (const language::DownloadError& refused) {
    showRefusal(refused);
    throw;
  }
  downloaded_ = text();
  ownDownloads_ = downloadsDone_;
  lastProgram_ = compiled.program;
}

void EditorForm::showRefusal(const language::DownloadError& refused) {
  // The control's own error goes to the error box as the main window's buttons show it; the
  // list says which line's call it was, and a click on it goes there.
  faultPlaces_.assign(1, {refused.line(), 1});
  Errors.setLines({format(tr("line %1$s: %2$s was refused: %3$s"), refused.line(),
                          language::callText(refused.call()), refused.controlText())});
  Status.setText(format(tr("The download stopped at line %1$s."), refused.line()));
}

bool EditorForm::downloadIsOld() const {
  return downloaded_ != text() || ownDownloads_ != downloadsDone_;
}

void EditorForm::DownloadClick() {
  const language::Compiled compiled = check();
  if (!compiled.ok()) return;
  endDebugging(debugger::Debugger::Why::asked);
  download(compiled);
  Status.setText(
      format(trn("Downloaded to program %1$s, task %2$s: %3$s call.",
                 "Downloaded to program %1$s, task %2$s: %3$s calls.", compiled.calls.size()),
             compiled.program, compiled.firstTask, compiled.calls.size()));
}

void EditorForm::RunClick() {
  const language::Compiled compiled = check();
  if (!compiled.ok()) {
    const std::size_t errors = errorsOf(compiled);
    Status.setText(format(trn("%1$s fault found: nothing was sent, nothing runs.",
                              "%1$s faults found: nothing was sent, nothing runs.", errors),
                          errors));
    return;
  }
  endDebugging(debugger::Debugger::Why::asked);
  // What runs is what is shown: a text changed since its download goes to the brick first.
  const bool sending = downloadIsOld();
  if (sending) download(compiled);
  spirit_.SelectProgram(static_cast<std::int16_t>(compiled.program));
  const std::vector<int> tasks = tasksOf(compiled);
  for (const int task : tasks) spirit_.RunTask(static_cast<std::int16_t>(task));
  lastProgram_ = compiled.program;
  const std::string_view runs =
      sending
          ? trn("Downloaded the text first; task %1$s of program %2$s runs.",
                "Downloaded the text first; tasks %1$s of program %2$s run.", tasks.size())
          : trn("Task %1$s of program %2$s runs.", "Tasks %1$s of program %2$s run.", tasks.size());
  Status.setText(format(runs, listed(tasks), compiled.program));
}

void EditorForm::StopClick() {
  if (debugger_.held()) return endDebugging(debugger::Debugger::Why::asked);
  // The brick stops every task when another program is selected, and leaves its outputs as they
  // are: selected away and back, the program shown stays the brick's.
  const language::Compiled compiled = language::compile(text());
  const int program = compiled.ok() ? compiled.program : lastProgram_;
  const int other = (program + 1) % 5;
  spirit_.SelectProgram(static_cast<std::int16_t>(other));
  spirit_.SelectProgram(static_cast<std::int16_t>(program));
  Status.setText(std::string(tr("Every task stopped; the outputs stay as the tasks left them.")));
}

void EditorForm::ErrorsClick() {
  const int item = Errors.activated();
  if (item < 0 || static_cast<std::size_t>(item) >= faultPlaces_.size()) return;
  Text.setCursor(faultPlaces_[static_cast<std::size_t>(item)]);
  showLineCalls();
}

void EditorForm::HelpClick() {
  if (!help_) {
    help_ = std::make_unique<HelpForm>(
        application(), [this](std::string_view example) { insertExample(example); });
  }
  help_->open(*this, ui::lineOf(text(), Text.cursor().line));
}

void EditorForm::insertExample(std::string_view example) {
  if (!changeable()) return;
  const int line = Text.cursor().line;
  const std::string_view code = ui::lineOf(Text.text(), line);
  const std::string indent(code.substr(0, std::min(code.find_first_not_of(" \t"), code.size())));
  std::string lines;
  for (std::size_t at = 0; at < example.size();) {
    const std::size_t end = std::min(example.find('\n', at), example.size());
    lines += indent;
    lines += example.substr(at, end - at);
    lines += '\n';
    at = end + 1;
  }
  const int added = static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
  const ui::TextPosition after{line + added, Text.cursor().column};
  Text.replace({{line, 1}, {line, 1}, lines, {after, after}});
  TextChange();
  Status.setText(
      format(tr("The example is in the text, lines %1$s to %2$s."), line, line + added - 1));
}

void EditorForm::CommentClick() {
  if (!changeable()) return;
  Text.replace(toggleComments(Text.text(), Text.selection()));
  TextChange();
}

void EditorForm::setZoom(int percent) {
  zoom_ = percent;
  const ui::Font font{std::string(definition::kTextFont.family),
                      ui::zoomed(definition::kTextFont.pixelHeight, percent)};
  if (Text.font() != font) Text.setFont(font);
}

void EditorForm::ZoomInClick() {
  setZoom(ui::zoomIn(zoom_));
  application().toolkit().saveSetting(ui::zoomSetting(name()), ui::zoomText(zoom_));
}

void EditorForm::ZoomOutClick() {
  setZoom(ui::zoomOut(zoom_));
  application().toolkit().saveSetting(ui::zoomSetting(name()), ui::zoomText(zoom_));
}

void EditorForm::ZoomResetClick() {
  setZoom(ui::kNoZoom);
  application().toolkit().saveSetting(ui::zoomSetting(name()), ui::zoomText(zoom_));
}

}  // namespace kel::editor
