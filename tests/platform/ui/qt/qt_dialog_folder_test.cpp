// Where a first file dialog starts: in the user's documents as the desktop names them
// (XDG_DOCUMENTS_DIR), or in the home folder where there are none; never where the program was
// started; a folder asked for wins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "platform/ui/qt/qt_toolkit.h"

namespace {

// The folder the dialog `toolkit` opens for `folder` shows; closes it again.
QString startsIn(kel::ui::qt::QtToolkit& toolkit, const std::string& folder) {
  const kel::ui::FileQuestion question{
      "Open a program text", folder, "", "Brick programs", {"*.brick"}};
  toolkit.askFile(nullptr, kel::ui::FileAction::open, question, [](std::string) {});
  QString shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
      shown = QDir(dialog->directory()).canonicalPath();
      dialog->close();
    }
  }
  QCoreApplication::processEvents();
  return shown;
}

// A home of its own, with the desktop's settings in it, for the length of a test.
class HomeOfItsOwn {
 public:
  HomeOfItsOwn()
      : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")), cwd_(QDir::currentPath()) {
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + "/.config").toLocal8Bit());
    QDir(dir_.path()).mkpath(".config");
    QDir(dir_.path()).mkpath("program");
    QDir::setCurrent(dir_.path() + "/program");  // where it was started
  }
  ~HomeOfItsOwn() {
    QDir::setCurrent(cwd_);
    qputenv("HOME", home_);
    if (config_.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", config_);
    }
  }
  QString path(const QString& inside = {}) const {
    return QDir(dir_.path() + "/" + inside).canonicalPath();
  }
  void folder(const QString& name) const { QDir(dir_.path()).mkpath(name); }
  void documentsAre(const QString& name) const {
    QFile dirs(dir_.path() + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(("XDG_DOCUMENTS_DIR=\"$HOME/" + name + "\"\n").toUtf8());
  }

 private:
  QTemporaryDir dir_;
  QByteArray home_;
  QByteArray config_;
  QString cwd_;
};

TEST(QtDialogFolder, StartsInTheDocumentsOrHomeNeverWhereTheProgramStarted) {
  kel::ui::qt::QtToolkit toolkit;
  {
    SCOPED_TRACE("no documents folder: home");
    const HomeOfItsOwn home;
    EXPECT_EQ(startsIn(toolkit, ""), home.path());
  }
  {
    SCOPED_TRACE("the usual documents folder");
    const HomeOfItsOwn home;
    home.folder("Documents");
    EXPECT_EQ(startsIn(toolkit, ""), home.path("Documents"));
  }
  {
    SCOPED_TRACE("the desktop's own name for it");
    const HomeOfItsOwn home;
    home.folder("Dokumente");
    home.documentsAre("Dokumente");
    EXPECT_EQ(startsIn(toolkit, ""), home.path("Dokumente"));
    home.folder("elsewhere");
    EXPECT_EQ(startsIn(toolkit, home.path("elsewhere").toStdString()), home.path("elsewhere"))
        << "the last folder, once there is one";
  }
}

}  // namespace
