#include "platform/ui/qt/qt_window_icon.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <cstring>
#include <utility>

namespace kel::ui::qt {

// Bare pixels, so that no image decoder is loaded: the first decoded picture scans Qt's image
// format plugins, and asking an icon theme instead reads and searches its index files, which
// cost a quarter of the start-up.
QIcon windowIconFrom(const QString& folder) {
  QIcon icon;
  for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QFile raw(folder + u'/' + QString::number(pixels) + QStringLiteral(".rgba"));
    if (!raw.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = raw.readAll();
    QImage image(pixels, pixels, QImage::Format_RGBA8888);
    if (bytes.size() != image.sizeInBytes()) continue;
    std::memcpy(image.bits(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return icon;
}

}  // namespace kel::ui::qt
