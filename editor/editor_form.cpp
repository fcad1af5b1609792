#include "editor/editor_form.h"

#include <filesystem>
#include <utility>

#include "editor/code_keys.h"
#include "editor/editor_definition.h"
#include "editor/examples.h"
#include "editor/line_calls.h"
#include "editor/program_save.h"
#include "language/compile.h"
#include "language/download.h"
#include "language/program_file.h"
#include "platform/file/file_path.h"

namespace kel::editor {

namespace {

const com::ClassRegistry& noControls() {
  static const com::ClassRegistry registry;  // the editor hosts no control of its own
  return registry;
}

constexpr std::string_view kTitle = "Program editor";
constexpr std::string_view kTitleSeparator = " \xE2\x80\x93 ";  // an en dash, in UTF-8
constexpr std::string_view kFilterName = "Brick programs";

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The editor keeps "\n" between lines, whatever the file had: the language takes both, and a
// text saved again is the same on every system.
std::string withLineFeeds(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

EditorForm::EditorForm(ui::Application& application, brick::TSpirit& spirit)
    : Form(application, noControls(), definition::kEditor), spirit_(spirit) {
  for (std::size_t i = 0; i < kExamples.size(); ++i)
    examples[i]->setCaption(std::string(kExamples[i].caption));
  setCloseQuery([this] { return mayClose(); });
  Text.setKeyFilter(codeKey);
  showFile();
  showLineCalls();
}

void EditorForm::open() {
  show();
}

void EditorForm::showText(std::string text, std::string origin, std::string path) {
  Text.setText(withLineFeeds(std::move(text)));
  saved_ = Text.text();
  origin_ = std::move(origin);
  path_ = std::move(path);
  errorLines_.clear();
  errorColumns_.clear();
  Errors.setLines({});
  Status.setText("");
  wasModified_ = false;
  callsLine_ = 0;
  showFile();
  showLineCalls();
}

void EditorForm::startFrom(std::size_t example) {
  settleChanges([this, example] {
    showText(std::string(kExamples[example].text),
             std::string(kExamples[example].caption) + " (example)", "");
  });
}

void EditorForm::settleChanges(std::function<void()> then) {
  if (!modified()) return then();
  application().toolkit().ask(
      window(), kTitle, "The program text has changes that are not saved. Save them first?",
      {"Save...", "Discard", "Cancel"}, [this, then = std::move(then)](std::size_t answer) {
        events().deliver([this, answer, then] {
          if (answer == 0) askSavePath(then);
          if (answer == 1) then();
        });
      });
}

bool EditorForm::mayClose() {
  if (std::exchange(closing_, false) || !modified()) return true;
  settleChanges([this] {
    // Let go of, the changes are gone: opened again, the window shows what was saved.
    Text.setText(saved_);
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
    Text.setText(saved_);
    wasModified_ = false;
    showFile();
    beside.close();
  });
  return false;
}

void EditorForm::afterChanges(ui::Form& beside, ui::Handler then) {
  if (!modified()) return then();
  show();  // the changes are asked about where a person can see them
  settleChanges([&beside, then = std::move(then)] { beside.events().deliver(then); });
}

std::string EditorForm::folder() const {
  return lastFolder_;
}

void EditorForm::OpenClick() {
  settleChanges([this] {
    application().toolkit().askFile(
        window(), ui::FileAction::open,
        ui::FileQuestion{
            "Open a program text", folder(), "", std::string(kFilterName), {"*.brick", "*.txt"}},
        [this](const std::string& path) { events().deliver([this, path] { openFrom(path); }); });
  });
}

void EditorForm::openFrom(const std::string& path) {
  std::string text = language::readProgramFile(path);
  const std::filesystem::path where = file::filePath(path);
  lastFolder_ = utf8Of(where.parent_path());
  showText(std::move(text), utf8Of(where.filename()), path);
  Status.setText("Opened " + path + ".");
}

void EditorForm::SaveClick() {
  askSavePath({});
}

void EditorForm::askSavePath(std::function<void()> afterSaving) {
  const std::string suggested = path_.empty() ? std::string("program.brick") : fileName();
  application().toolkit().askFile(
      window(), ui::FileAction::save,
      ui::FileQuestion{"Save the program text",
                       folder(),
                       suggested,
                       std::string(kFilterName),
                       {"*.brick", "*.txt"}},
      [this, afterSaving = std::move(afterSaving)](const std::string& path) {
        events().deliver([this, path, afterSaving] {
          saveTo(path);
          if (afterSaving) afterSaving();
        });
      });
}

void EditorForm::saveTo(const std::string& path) {
  saveProgramText(path, Text.text());
  const std::filesystem::path where = file::filePath(path);
  lastFolder_ = utf8Of(where.parent_path());
  path_ = path;
  saved_ = Text.text();
  origin_ = utf8Of(where.filename());
  wasModified_ = false;
  showFile();
  Status.setText("Saved to " + path + ".");
}

void EditorForm::TextChange() {
  if (modified() != wasModified_) {
    wasModified_ = modified();
    showFile();
  }
  showLineCalls();
}

void EditorForm::showFile() {
  const std::string from = origin_.empty() ? std::string("new text") : origin_;
  FileLabel.setText(modified() ? from + ", changed" : from);
  // The title names the file Save... writes to, with a star while the text differs from it, so
  // that a window in the task bar tells which program it holds. An example has no file yet.
  setCaption((path_.empty() ? std::string("Untitled") : fileName()) + (modified() ? "*" : "") +
             std::string(kTitleSeparator) + std::string(kTitle));
}

std::string EditorForm::fileName() const {
  return utf8Of(file::filePath(path_).filename());
}

void EditorForm::showLineCalls() {
  const int line = Text.cursor().line;
  if (line != callsLine_) {
    callsLine_ = line;
    CallsLabel.setText("Line " + std::to_string(line) + " becomes:");
  }
  Calls.setLines(lineCalls(ui::lineOf(Text.text(), line)));
}

language::Compiled EditorForm::check() {
  language::Compiled compiled = language::compile(Text.text());
  const std::string file = path_.empty() ? std::string("program") : fileName();
  std::vector<std::string> lines;
  errorLines_.clear();
  errorColumns_.clear();
  for (const language::Diagnostic& fault : compiled.diagnostics) {
    const std::string_view text = ui::lineOf(Text.text(), fault.at.line);
    const int column = ui::characterColumn(text, fault.at.column);
    errorLines_.push_back(fault.at.line);
    errorColumns_.push_back(column);
    lines.push_back(language::diagnosticText(
        file, language::Diagnostic{{fault.at.line, column}, fault.message}));
  }
  Errors.setLines(std::move(lines));
  if (!compiled.ok()) {
    Status.setText(plural(compiled.diagnostics.size(), "fault", "faults") +
                   " found; nothing was sent.");
    return compiled;
  }
  Status.setText("No faults: program " + std::to_string(compiled.program) + ", " +
                 plural(compiled.tasks.empty() ? 1 : compiled.tasks.size(), "task", "tasks") +
                 ", " + plural(compiled.calls.size(), "call", "calls") + ".");
  return compiled;
}

void EditorForm::CheckClick() {
  check();
}

void EditorForm::DownloadClick() {
  const language::Compiled compiled = check();
  if (!compiled.ok()) return;
  try {
    language::download(compiled, spirit_);
  } catch (const language::DownloadError& refused) {
    // The control's own error goes to the error box as the main window's buttons show it; the
    // list says which line's call it was, and a click on it goes there.
    errorLines_.assign(1, refused.line());
    errorColumns_.assign(1, 1);
    Errors.setLines({"line " + std::to_string(refused.line()) + ": " +
                     language::callText(refused.call()) +
                     " was refused: " + refused.controlText()});
    Status.setText("The download stopped at line " + std::to_string(refused.line()) + ".");
    throw;
  }
  Status.setText("Downloaded to program " + std::to_string(compiled.program) + ", task " +
                 std::to_string(compiled.firstTask) + ": " +
                 plural(compiled.calls.size(), "call", "calls") + ".");
}

void EditorForm::RunClick() {
  const language::Compiled compiled = check();
  if (!compiled.ok()) return;
  spirit_.SelectProgram(static_cast<std::int16_t>(compiled.program));
  spirit_.RunTask(static_cast<std::int16_t>(compiled.firstTask));
  Status.setText("Task " + std::to_string(compiled.firstTask) + " of program " +
                 std::to_string(compiled.program) + " runs.");
}

void EditorForm::ErrorsClick() {
  const int item = Errors.activated();
  if (item < 0 || static_cast<std::size_t>(item) >= errorLines_.size()) return;
  const auto at = static_cast<std::size_t>(item);
  Text.setCursor(ui::TextPosition{errorLines_[at], errorColumns_[at]});
  showLineCalls();
}

}  // namespace kel::editor
