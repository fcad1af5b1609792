#include "platform/ui/qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "platform/text/language.h"
#include "platform/ui/qt/qt_toolkit.h"

// Qt's own texts follow the program's language: the file dialog a person opens to save a program
// says "Abbrechen" in German, from Qt's translations as Debian installs them. A binary of its own,
// since a translator once installed stays with the application.
namespace {

// What the open file dialog's cancel button and its list of kinds of file say; closes it.
struct DialogTexts {
  QString cancel;
  QStringList filters;
};

DialogTexts askAndRead(kel::ui::qt::QtToolkit& toolkit) {
  kel::ui::FileQuestion question{"Save program", "", "loop.brick", "Brick programs", {"*.brick"}};
  toolkit.askFile(nullptr, kel::ui::FileAction::save, question, [](std::string) {});
  QFileDialog* dialog = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<QFileDialog*>(widget); found && found->isVisible())
      dialog = found;
  }
  if (!dialog) return {};
  DialogTexts texts;
  if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
      texts.cancel = cancel->text();
  }
  texts.filters = dialog->nameFilters();
  dialog->close();
  QCoreApplication::processEvents();
  return texts;
}

TEST(QtTranslations, QtsOwnTextsSpeakTheProgramsLanguage) {
  kel::ui::qt::QtToolkit toolkit;
  // English loads nothing: Qt's texts are its own.
  kel::ui::qt::installQtTranslations(kel::text::Language::english());
  const DialogTexts english = askAndRead(toolkit);
  EXPECT_EQ(english.cancel, "Cancel");
  EXPECT_TRUE(english.filters.contains("All files (*)"))
      << english.filters.join(", ").toStdString();

  const kel::text::LanguageScope german("de");
  kel::ui::qt::installQtTranslations(kel::text::currentLanguage());
  const DialogTexts translated = askAndRead(toolkit);
  EXPECT_EQ(translated.cancel, "Abbrechen");
  EXPECT_TRUE(translated.filters.contains("Alle Dateien (*)"))
      << translated.filters.join(", ").toStdString();
}

}  // namespace
