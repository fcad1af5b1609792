// The toolkit's settings kept by Qt, where Qt keeps a user's settings on the platform.
//
// The file is a person's to edit, and may hold anything: what can be read of it is read, a value
// written with commas and without quotes too; what is no setting of a name a person could write
// (the broken lines and binary noise Qt reads as keys) goes when a setting is saved, and the file
// is then written whole again. Whether a save worked is what the file says afterwards, not what
// Qt remembers of reading it.
#include <QSettings>
#include <QStringList>

#include "platform/error/error.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_toolkit.h"

namespace kel::ui::qt {

namespace {

class ProgramSettings final : public QSettings {
 public:
  // Both members below open the store through this constructor, so that reading and saving use the
  // same place.
  ProgramSettings()
      : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmora"),
                  QStringLiteral("Kelmora")) {}
};

// A setting's name as the program writes them ("Panel/Place"): letters, digits and a few marks.
bool writableName(const QString& key) {
  if (key.isEmpty()) return false;
  for (const QChar c : key) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'0' && c <= u'9') || c == u'/' || c == u'_' || c == u'-' || c == u'.';
    if (!plain) return false;
  }
  return true;
}

// A value as the file holds it: Qt reads "1,2,3" without quotes as a list, which a person means
// as the text.
std::optional<std::string> textOf(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(QLatin1Char(',')).toStdString();
  }
  return value.toString().toStdString();
}

}  // namespace

std::optional<std::string> QtToolkit::setting(std::string_view key) const {
  const ProgramSettings settings;
  return textOf(settings.value(toQString(key)));
}

void QtToolkit::saveSetting(std::string_view key, std::string_view value) {
  const QString name = toQString(key);
  const QString text = toQString(value);
  QString file;
  {
    ProgramSettings settings;
    file = settings.fileName();
    QStringList unreadable;
    for (const QString& each : settings.allKeys())
      if (!writableName(each)) unreadable.append(each);
    if (settings.status() != QSettings::NoError || !unreadable.isEmpty()) {
      // Only the settings that could be read stay; everything is written anew.
      for (const QString& each : unreadable) settings.remove(each);
      for (const QString& each : settings.allKeys())
        settings.setValue(each, toQString(textOf(settings.value(each)).value_or("")));
    }
    settings.setValue(name, text);
    settings.sync();
  }
  const ProgramSettings written;
  if (written.status() != QSettings::NoError || written.value(name).toString() != text) {
    throw kel::Error(kel::Message("The settings could not be saved to %1$s.", file.toStdString()));
  }
}

}  // namespace kel::ui::qt
