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
  // Where the family is missing, the style hint alone has the platform's sans serif stand in; a
  // second family named here would only make Qt work out glyph fallbacks for it before the first
  // paint instead of when a glyph is missing.
  out.setFamilies(QStringList{family});
  out.setStyleHint(QFont::SansSerif);
  if (font.pixelHeight > 0) out.setPixelSize(font.pixelHeight);
  // The layout was made for a narrow bitmap font; a common sans serif in its place is about an
  // eighth wider, enough to cut off "IF-THEN-ELSE" on its 75-pixel button. Condensing the
  // stand-in brings its widths close to the original's.
  // The condensed font is the one asked which family it became: where the family is missing,
  // as it usually is, the engine loaded to answer is the one the text is drawn with, and no
  // engine is loaded at start-up only to be thrown away.
  QFont condensed = out;
  condensed.setStretch(QFont::SemiCondensed);
  const bool installed = QFontInfo(condensed).family().compare(family, Qt::CaseInsensitive) == 0;
  return installed ? out : condensed;
}

}  // namespace

QFont toQFont(const Font& font) {
  auto& cache = fontCache();
  auto key = std::make_pair(font.family, font.pixelHeight);
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  return cache.emplace(std::move(key), resolve(font)).first->second;
}

void place(QWidget& widget, const Component& component) {
  widget.setGeometry(toQRect(component.bounds()));
  // Setting even the same font again makes Qt resolve and propagate it anew.
  const QFont font = toQFont(component.font());
  if (widget.font() != font) widget.setFont(font);
  widget.setEnabled(component.enabled());
  if (widget.isHidden() == component.visible()) widget.setHidden(!component.visible());
  const QString tip = QString::fromStdString(component.toolTip());
  if (widget.toolTip() != tip) widget.setToolTip(tip);
}

void clearFontCache() {
  fontCache().clear();
}

}  // namespace kel::ui::qt
