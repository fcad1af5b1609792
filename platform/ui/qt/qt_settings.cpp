// The toolkit's settings kept by Qt, where Qt keeps a user's settings on the platform.
#include <QSettings>

#include "platform/error/error.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_toolkit.h"

namespace kel::ui::qt {

namespace {

class ProgramSettings final : public QSettings {
 public:
  ProgramSettings()
      : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmora"),
                  QStringLiteral("Kelmora")) {}
};

}  // namespace

std::optional<std::string> QtToolkit::setting(std::string_view key) const {
  const ProgramSettings settings;
  const QVariant value = settings.value(toQString(key));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void QtToolkit::saveSetting(std::string_view key, std::string_view value) {
  ProgramSettings settings;
  settings.setValue(toQString(key), toQString(value));
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    throw kel::Error(
        Message("The settings could not be saved to %1$s.", settings.fileName().toStdString()));
  }
}

}  // namespace kel::ui::qt
