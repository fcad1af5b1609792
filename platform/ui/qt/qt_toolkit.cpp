#include "platform/ui/qt/qt_toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/text/language.h"
#include "platform/text/translate.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_resized_text.h"
#include "platform/ui/qt/qt_spoken.h"
#include "platform/ui/qt/qt_startup.h"
#include "platform/ui/qt/qt_translations.h"
#include "platform/ui/qt/qt_window.h"
#include "platform/ui/qt/qt_window_icon.h"
#include "platform/ui/screen_placement.h"

namespace kel::ui::qt {

namespace {

// Where a file dialog starts: `folder`, or for the first one the user's documents (the desktop's
// own folder, XDG_DOCUMENTS_DIR), or the home folder where there is none, but never the folder
// the program was started in.
QString startFolder(const std::string& folder) {
  if (!folder.empty()) return toQString(folder);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace

struct QtToolkit::State {
  std::unique_ptr<QApplication> ownApplication;
  WindowPeer* mainWindow = nullptr;
  bool running = false;
  std::optional<int> exitBeforeRun;
  ErrorBoxListener* listener = nullptr;
  struct Box {
    QPointer<QMessageBox> box;
    int slot;
  };
  std::map<ErrorBoxId, Box> boxes;

  void closed(ErrorBoxId id) {
    if (boxes.erase(id) != 0 && listener) listener->errorBoxClosed(id);
  }

  // Beside the window the box belongs to, its parent, once the box is shown and so has its size.
  static void place(QMessageBox& box, int slot) {
    const QWidget* main = box.parentWidget();
    if (!main || !main->screen()) return;
    QSize size = box.frameGeometry().size();
    // A window manager may frame the box only after this; its frame will be the main window's.
    if (size == box.geometry().size())
      size += main->frameGeometry().size() - main->geometry().size();
    const auto* form = dynamic_cast<const QtFormWindow*>(main);
    const view::Point at = placeErrorBox(slot, fromQRect(main->frameGeometry()),
                                         view::Size{size.width(), size.height()},
                                         fromQRect(main->screen()->availableGeometry()),
                                         form ? errorBoxesKeepClear(form->form()) : std::nullopt);
    box.move(at.x, at.y);
  }
};

QtToolkit::QtToolkit(int& argc, char** argv, std::string_view programName,
                     std::string_view desktopId, std::span<const IconPixels> icon)
    : state_(std::make_unique<State>()) {
  state_->ownApplication = startApplication(argc, argv, programName);
  installQtTranslations(text::currentLanguage());
  speakToReaders();
  // Error boxes are windows too; only the main window's close ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  if (!desktopId.empty()) QGuiApplication::setDesktopFileName(toQString(desktopId));
  if (const QIcon shown = windowIcon(icon); !shown.isNull()) QApplication::setWindowIcon(shown);
}

QtToolkit::QtToolkit() : state_(std::make_unique<State>()) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw std::logic_error("QtToolkit: no QApplication exists");
  speakToReaders();
  QApplication::setQuitOnLastWindowClosed(false);
}

QtToolkit::~QtToolkit() {
  // Boxes still open go with the toolkit that tracks them, without telling anyone.
  for (auto& [id, open] : std::exchange(state_->boxes, {})) {
    if (!open.box) continue;
    QObject::disconnect(open.box.data(), nullptr, nullptr, nullptr);
    delete open.box.data();  // NOLINT(cppcoreguidelines-owning-memory)
  }
  // Fonts belong to the application they were made under.
  clearFontCache();
  clearResizedFonts();
}

std::unique_ptr<WindowPeer> QtToolkit::realise(Form& form, EventDispatcher& events) {
  return std::make_unique<QtFormWindow>(form, events, [this](QtFormWindow& closed) {
    if (&closed == state_->mainWindow) quit(0);
  });
}

int QtToolkit::run(WindowPeer& mainWindow) {
  if (state_->exitBeforeRun) return *std::exchange(state_->exitBeforeRun, std::nullopt);
  state_->mainWindow = &mainWindow;
  state_->running = true;
  const int code = QApplication::exec();
  state_->running = false;
  state_->mainWindow = nullptr;
  return code;
}

void QtToolkit::quit(int exitCode) {
  if (state_->running) {
    QCoreApplication::exit(exitCode);
  } else {
    state_->exitBeforeRun = exitCode;
  }
}

void QtToolkit::showError(ErrorBoxId id, WindowPeer* window, int slot, std::string_view title,
                          std::string_view text) {
  // The box is made now, so that its text can change while it waits; it is deleted when closed,
  // and until then its window (if any) owns it.
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
  auto* box = new QMessageBox(QMessageBox::Critical, toQString(title), toQString(text),
                              QMessageBox::Ok, dynamic_cast<QtFormWindow*>(window));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::NonModal);
  State* state = state_.get();
  state->boxes[id] = State::Box{box, slot};
  QObject::connect(box, &QDialog::finished, box, [state, id] { state->closed(id); });
  // A box can also go with its window, without an OK.
  QObject::connect(box, &QObject::destroyed, [state, id] { state->closed(id); });
  // It comes from the loop once the handler has returned: shown from inside a tick's slot, it
  // would keep Qt from delivering that timer again while the box is open.
  QMetaObject::invokeMethod(
      box,
      [box, slot] {
        box->show();
        State::place(*box, slot);
      },
      Qt::QueuedConnection);
}

void QtToolkit::setErrorText(ErrorBoxId id, std::string_view text) {
  const auto found = state_->boxes.find(id);
  if (found == state_->boxes.end() || !found->second.box) return;
  QMessageBox& box = *found->second.box;
  box.setText(toQString(text));
  // A longer text makes a wider box, which must still lie beside the window on the screen.
  if (box.isVisible()) State::place(box, found->second.slot);
}

void QtToolkit::setErrorBoxListener(ErrorBoxListener* listener) noexcept {
  state_->listener = listener;
}

void QtToolkit::showFatalError(std::string_view title, std::string_view text) {
  const QString platform = QGuiApplication::platformName();
  // Without a screen a box would wait for an OK nobody can give.
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  QMessageBox box(QMessageBox::Critical, toQString(title), toQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtToolkit::askSavePath(WindowPeer* window, std::string_view title,
                            std::string_view suggestedName,
                            std::function<void(std::string)> chosen) {
  // Qt's own dialog, not the desktop's, and opened rather than exec'd: the loop goes on, and the
  // other windows stay usable while it is open.
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): it deletes itself when closed
  auto* dialog = new QFileDialog(dynamic_cast<QtFormWindow*>(window), toQString(title));
  dialog->setObjectName(QStringLiteral("SaveDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDirectory(startFolder({}));
  dialog->selectFile(toQString(suggestedName));
  QObject::connect(
      dialog, &QFileDialog::fileSelected, dialog,
      [chosen = std::move(chosen)](const QString& path) { chosen(path.toStdString()); });
  dialog->open();
}

void QtToolkit::askFile(WindowPeer* window, FileAction action, const FileQuestion& question,
                        std::function<void(std::string)> chosen) {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): it deletes itself when closed
  auto* dialog = new QFileDialog(dynamic_cast<QtFormWindow*>(window), toQString(question.title));
  dialog->setObjectName(QStringLiteral("FileDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  const bool save = action == FileAction::save;
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList patterns;
  for (const std::string& pattern : question.patterns) patterns << toQString(pattern);
  QStringList filters;
  if (!patterns.isEmpty())
    filters << toQString(question.filterName) + QStringLiteral(" (") + patterns.join(' ') + ')';
  filters << toQString(text::tr("All files")) + QStringLiteral(" (*)");
  dialog->setNameFilters(filters);
  if (save && !question.patterns.empty() && question.patterns.front().starts_with("*."))
    dialog->setDefaultSuffix(toQString(question.patterns.front().substr(2)));
  dialog->setDirectory(startFolder(question.folder));
  if (save && !question.suggestedName.empty())
    dialog->selectFile(toQString(question.suggestedName));
  QObject::connect(
      dialog, &QFileDialog::fileSelected, dialog,
      [chosen = std::move(chosen)](const QString& path) { chosen(path.toStdString()); });
  dialog->open();
}

void QtToolkit::ask(WindowPeer* window, std::string_view title, std::string_view text,
                    std::vector<std::string> answers, std::function<void(std::size_t)> answered) {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): it deletes itself when closed
  auto* box = new QMessageBox(QMessageBox::Question, toQString(title), toQString(text),
                              QMessageBox::NoButton, dynamic_cast<QtFormWindow*>(window));
  box->setObjectName(QStringLiteral("Question"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  std::vector<QAbstractButton*> buttons;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const bool last = i + 1 == answers.size();
    buttons.push_back(box->addButton(toQString(answers[i]),
                                     last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
  }
  if (!buttons.empty()) {
    box->setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box->setEscapeButton(buttons.back());
  }
  QObject::connect(
      box, &QMessageBox::finished, box, [box, buttons, answered = std::move(answered)](int) {
        const auto found = std::find(buttons.begin(), buttons.end(), box->clickedButton());
        // Closed without a button: the last answer, which changes nothing.
        const std::size_t index = found == buttons.end()
                                      ? buttons.size() - 1
                                      : static_cast<std::size_t>(found - buttons.begin());
        if (answered && !buttons.empty()) answered(index);
      });
  box->open();
}

view::Size QtToolkit::measureText(const Font& font, std::string_view utf8) const {
  const QFontMetrics metrics(toQFont(font));
  return view::Size{metrics.horizontalAdvance(toQString(utf8)), metrics.height()};
}

std::vector<view::Rect> QtToolkit::screenAreas() const {
  std::vector<view::Rect> areas;
  for (const QScreen* screen : QGuiApplication::screens())
    areas.push_back(fromQRect(screen->availableGeometry()));
  return areas;
}

}  // namespace kel::ui::qt
