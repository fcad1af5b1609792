#include "platform/ui/qt/qt_toolkit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <optional>
#include <stdexcept>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_window.h"

namespace kel::ui::qt {

struct QtToolkit::State {
  std::unique_ptr<QApplication> ownApplication;
  QPointer<QWidget> lastWindow;  // where error boxes belong
  WindowPeer* mainWindow = nullptr;
  bool running = false;
  std::optional<int> exitBeforeRun;
};

QtToolkit::QtToolkit(int& argc, char** argv, std::string_view desktopId)
    : state_(std::make_unique<State>()) {
  state_->ownApplication = std::make_unique<QApplication>(argc, argv);
  // Error boxes are windows too; only the main window's close ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  if (!desktopId.empty()) {
    const QString id = toQString(desktopId);
    QGuiApplication::setDesktopFileName(id);
    // Installed, the icon is in the hicolor theme; started from the build tree there is none,
    // and the window keeps the desktop's default.
    const QIcon icon = QIcon::fromTheme(id);
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
  }
}

QtToolkit::QtToolkit() : state_(std::make_unique<State>()) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw std::logic_error("QtToolkit: no QApplication exists");
  QApplication::setQuitOnLastWindowClosed(false);
}

QtToolkit::~QtToolkit() {
  // Fonts belong to the application they were made under.
  clearFontCache();
}

std::unique_ptr<WindowPeer> QtToolkit::realise(Form& form, EventDispatcher& events) {
  auto window = std::make_unique<QtFormWindow>(form, events, [this](QtFormWindow& closed) {
    if (&closed == state_->mainWindow) quit(0);
  });
  state_->lastWindow = window.get();
  return window;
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

void QtToolkit::showError(std::string_view title, std::string_view text) {
  // The box comes from the loop once the handler has returned: shown from inside a tick's
  // slot, it would keep Qt from delivering that timer again while the box is open.
  QPointer<QWidget> parent = state_->lastWindow;
  QMetaObject::invokeMethod(
      qApp,
      [parent, title = toQString(title), text = toQString(text)] {
        // The box deletes itself when closed; until then its window (if any) owns it.
        // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
        auto* box =
            new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, parent.data());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setTextFormat(Qt::PlainText);
        box->setWindowModality(Qt::NonModal);
        box->show();
      },
      Qt::QueuedConnection);
}

void QtToolkit::showFatalError(std::string_view title, std::string_view text) {
  const QString platform = QGuiApplication::platformName();
  // Without a screen a box would wait for an OK nobody can give.
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  QMessageBox box(QMessageBox::Critical, toQString(title), toQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

view::Size QtToolkit::measureText(const Font& font, std::string_view utf8) const {
  const QFontMetrics metrics(toQFont(font));
  return view::Size{metrics.horizontalAdvance(toQString(utf8)), metrics.height()};
}

}  // namespace kel::ui::qt
