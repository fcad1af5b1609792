#include "platform/ui/qt/qt_convert.h"

#include <QFontInfo>
#include <QStringList>

namespace kel::ui::qt {

QFont toQFont(const Font& font) {
  QFont out;
  const QString family = toQString(font.family);
  out.setFamilies(QStringList{family, QStringLiteral("sans-serif")});
  out.setStyleHint(QFont::SansSerif);
  if (font.pixelHeight > 0) out.setPixelSize(font.pixelHeight);
  // The layout was made for a narrow bitmap font; a common sans serif in its place is about an
  // eighth wider, enough to cut off "IF-THEN-ELSE" on its 75-pixel button. Condensing the
  // stand-in brings its widths close to the original's.
  if (QFontInfo(out).family().compare(family, Qt::CaseInsensitive) != 0) {
    out.setStretch(QFont::SemiCondensed);
  }
  return out;
}

}  // namespace kel::ui::qt
