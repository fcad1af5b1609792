#include "platform/ui/qt/qt_translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kel::ui::qt {

void installQtTranslations(const text::Language& language) {
  if (language.isEnglish()) return;
  // Owned by the application, which uses it until it goes.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(QString::fromStdString(language.code())), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;  // NOLINT(cppcoreguidelines-owning-memory)
  }
}

}  // namespace kel::ui::qt
