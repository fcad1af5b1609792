// The toolkit's copy to the system's clipboard.
#include <QClipboard>
#include <QGuiApplication>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_toolkit.h"

namespace kel::ui::qt {

void QtToolkit::copyText(std::string_view utf8) {
  QGuiApplication::clipboard()->setText(toQString(utf8));
}

}  // namespace kel::ui::qt
