#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

namespace kel::ui::qt {

// Draws one line of plain text in `font` at `pixelHeight`, vertically centred in `area` and
// aligned by `horizontal` (left, centre or right), with the glyphs of the font engine `font`
// already has, resized, instead of through a font of that size.
//
// Qt sets up each font size it is asked for through the font configuration before the first
// paint that uses it, which costs about as much as laying out all of a window's text: the face,
// with its labels smaller than the window's, paid that at every start. Drawn here, the text
// comes out pixel for pixel as Qt's own layout draws it: capitals, digits, inner spaces and a
// few signs, in glyphs of the font's own, that Qt's layout in the font's size places one after
// the other (no pair kerned, no glyph replaced), fitting `area`, on an unscaled painter. For
// any other text it draws nothing and returns false, and the caller leaves the text to Qt.
bool drawResizedText(QPainter& painter, const QFont& font, int pixelHeight, const QRect& area,
                     Qt::Alignment horizontal, const QString& text);

// Forgets the resized engines; the toolkit does so before its application goes.
void clearResizedFonts();

}  // namespace kel::ui::qt
