#include "platform/ui/qt/qt_text_colours.h"

#include <QTextCharFormat>

#include "platform/ui/qt/qt_convert.h"

namespace kel::ui::qt {

int codePoints(const QString& text, int units) {
  int points = 0;
  for (int i = 0; i < units && i < text.size(); ++i)
    if (!text.at(i).isLowSurrogate()) ++points;
  return points;
}

int unitsOf(const QString& text, int points) {
  int i = 0;
  for (int seen = 0; i < text.size() && seen < points; ++i)
    if (!text.at(i).isLowSurrogate() || i == 0) ++seen;
  while (i < text.size() && text.at(i).isLowSurrogate()) ++i;
  return i;
}

QtTextColours::QtTextColours(const TextEditor& editor, QTextDocument* document)
    : QSyntaxHighlighter(document), editor_(&editor) {}

void QtTextColours::highlightBlock(const QString& text) {
  const std::string line = text.toStdString();
  for (const TextSpan& span : editor_->spansOf(line)) {
    const int from = unitsOf(text, span.column - 1);
    const int to = unitsOf(text, span.column - 1 + span.length);
    if (to <= from) continue;
    QTextCharFormat format;
    format.setForeground(toQColor(span.colour));
    if (span.bold) format.setFontWeight(QFont::Bold);
    setFormat(from, to - from, format);
  }
}

}  // namespace kel::ui::qt
