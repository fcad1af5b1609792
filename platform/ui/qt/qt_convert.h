#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/ui/component.h"
#include "platform/view/geometry.h"

namespace kel::ui::qt {

inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QRect toQRect(view::Rect r) {
  return QRect(r.left, r.top, r.width, r.height);
}

inline view::Rect fromQRect(const QRect& r) {
  return view::Rect{r.x(), r.y(), r.width(), r.height()};
}

inline QColor toQColor(view::Color c) {
  return QColor(c.red, c.green, c.blue);
}

// The font a definition names, with the platform's sans serif, condensed, standing in where
// that family is not installed (it rarely is outside the platform it came from).
// Worked out once per family and size, on the GUI thread.
QFont toQFont(const Font& font);
// Puts a component's widget where the component says, in its font, enabled or not.
void place(QWidget& widget, const Component& component);
// Forgets the fonts worked out so far; the toolkit does so before its application goes.
void clearFontCache();

}  // namespace kel::ui::qt
