// The program editor's files: opening (by the dialog, the Open button's menu of recent files, a
// file dropped on the text), saving, and where the dialogs start.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/editor_form.h"
#include "editor/program_save.h"
#include "language/diagnostic.h"
#include "language/program_file.h"
#include "language/text_encoding.h"
#include "platform/file/file_path.h"
#include "platform/text/translate.h"

namespace kel::editor {

namespace {

using text::format;
using text::tr;

constexpr std::string_view kFilterName = marked("Brick programs");
// TRANSLATORS: the first item of the Open button's menu of recent files; keep the shortcut after
// the tab as it is.
constexpr std::string_view kOpenItem = marked("Open a file...\tCtrl+O");

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::string EditorForm::folder() const {
  // Empty before the first file: the toolkit's dialog starts in the user's documents then.
  return lastFolder_;
}

std::string EditorForm::fileName() const {
  return utf8Of(file::filePath(path_).filename());
}

void EditorForm::showRecentFiles() {
  std::vector<std::string> items;
  if (!recent_.paths().empty()) {
    items.emplace_back(tr(kOpenItem));
    for (const std::string& path : recent_.paths()) items.push_back(path);
  }
  OpenButton.setMenu(std::move(items), [this](std::size_t item) {
    if (item == 0) return OpenClick();
    const std::string path = recent_.paths().at(item - 1);
    settleChanges([this, path] { openFrom(path); });
  });
}

void EditorForm::remember(const std::string& path) {
  recent_.add(path);
  showRecentFiles();
  application().toolkit().saveSetting(RecentFiles::kSetting, recent_.settingText());
}

void EditorForm::forget(const std::string& path) {
  recent_.remove(path);
  showRecentFiles();
  application().toolkit().saveSetting(RecentFiles::kSetting, recent_.settingText());
}

void EditorForm::OpenClick() {
  settleChanges([this] { openAsked(); });
}

void EditorForm::openAsked() {
  application().toolkit().askFile(
      window(), ui::FileAction::open,
      ui::FileQuestion{std::string(tr("Open a program text")),
                       folder(),
                       "",
                       std::string(tr(kFilterName)),
                       {"*.brick", "*.txt"}},
      [this](const std::string& path) { events().deliver([this, path] { openFrom(path); }); });
}

void EditorForm::openFrom(const std::string& path) {
  std::string text;
  try {
    text = language::readProgramFile(path);
  } catch (const language::ProgramFileError&) {
    // A recent file that is gone goes from the menu; the error says why it could not be opened.
    forget(path);
    throw;
  }
  // A file that is no text (a picture, another encoding) is refused as the command line refuses
  // it, and the text shown stays: opened, it would be saved back damaged.
  if (const auto fault = language::encodingFault(text)) {
    Status.setText(format(tr("%1$s was not opened."), utf8Of(file::filePath(path).filename())));
    throw kel::Error(language::diagnosticText(path, *fault));
  }
  const std::filesystem::path where = file::filePath(path);
  lastFolder_ = utf8Of(where.parent_path());
  disk_.remember(path, text);
  showText(std::move(text), utf8Of(where.filename()), path);
  Status.setText(format(tr("Opened %1$s."), path) + (cutNote_.empty() ? "" : " " + cutNote_));
  remember(path);
}

void EditorForm::SaveClick() {
  askSavePath({});
}

void EditorForm::askSavePath(std::function<void()> afterSaving) {
  const std::string suggested = path_.empty() ? std::string("program.brick") : fileName();
  application().toolkit().askFile(
      window(), ui::FileAction::save,
      ui::FileQuestion{std::string(tr("Save the program text")),
                       folder(),
                       suggested,
                       std::string(tr(kFilterName)),
                       {"*.brick", "*.txt"}},
      [this, afterSaving = std::move(afterSaving)](const std::string& path) {
        events().deliver([this, path, afterSaving] { saveTo(path, afterSaving); });
      });
}

void EditorForm::saveTo(const std::string& path, const std::function<void()>& afterSaving) {
  const auto save = [this, path, afterSaving] {
    writeTo(path);
    if (afterSaving) afterSaving();
  };
  if (!disk_.changedSince(path)) return save();
  // Someone else (another program, a second window) wrote the file since this text came from
  // it: saving over it without a word would lose what they wrote.
  application().toolkit().ask(
      window(), tr(kTitle),
      format(tr("%1$s changed on disk since it was opened or saved here (another program, or "
                "another window, wrote to it). Save over those changes?"),
             utf8Of(file::filePath(path).filename())),
      {std::string(tr("Save over them")), std::string(tr("Cancel"))},
      [this, save](std::size_t answer) {
        if (answer == 0) events().deliver(save);
      });
}

void EditorForm::writeTo(const std::string& path) {
  saveProgramText(path, text());
  const std::filesystem::path where = file::filePath(path);
  lastFolder_ = utf8Of(where.parent_path());
  path_ = path;
  saved_ = text();
  disk_.remember(path, saved_);
  origin_ = utf8Of(where.filename());
  wasModified_ = false;
  showFile();
  showFaults();  // the faults name the file now
  Status.setText(format(tr("Saved to %1$s."), path));
  remember(path);
}

}  // namespace kel::editor
