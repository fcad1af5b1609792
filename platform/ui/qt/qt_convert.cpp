#include "platform/ui/qt/qt_convert.h"

#include <QFontInfo>
#include <QStringList>
#include <map>
#include <utility>

namespace kel::ui::qt {

namespace {

// Working out a font asks the font database and loads an engine; a window uses two fonts and
// a label asks for its font on every new text, so each font is worked out once.
std::map<std::pair<std::string, int>, QFont>& fontCache() {
  static std::map<std::pair<std::string, int>, QFont> cache;
  return cache;
}

QFont resolve(const Font& font) {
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

}  // namespace

QFont toQFont(const Font& font) {
  auto& cache = fontCache();
  auto key = std::make_pair(font.family, font.pixelHeight);
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  return cache.emplace(std::move(key), resolve(font)).first->second;
}

void clearFontCache() {
  fontCache().clear();
}

}  // namespace kel::ui::qt
