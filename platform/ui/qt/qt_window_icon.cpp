#include "platform/ui/qt/qt_window_icon.h"

#include <QImage>
#include <QPixmap>

namespace kel::ui::qt {

// The pixels are read where they lie, in the program: no file is opened and no image decoder
// loaded (the first decoded picture scans Qt's image format plugins, and an icon theme would be
// searched through its index files).
QIcon windowIcon(std::span<const IconPixels> sizes) {
  QIcon icon;
  for (const IconPixels& size : sizes) {
    const auto row = static_cast<qsizetype>(size.pixels) * 4;
    if (size.pixels <= 0 || static_cast<qsizetype>(size.rgba.size()) != row * size.pixels) continue;
    const QImage image(size.rgba.data(), size.pixels, size.pixels, row, QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace kel::ui::qt
