#pragma once

#include <QSyntaxHighlighter>
#include <QTextDocument>

#include "platform/ui/text_editor.h"

namespace kel::ui::qt {

// Columns are code points; Qt counts UTF-16 units.
int codePoints(const QString& text, int units);
int unitsOf(const QString& text, int points);

// Colours each line of a document as its text editor's colouring says. Qt asks again only for
// the lines that changed, so a key costs one line's colouring.
class QtTextColours final : public QSyntaxHighlighter {
 public:
  QtTextColours(const TextEditor& editor, QTextDocument* document);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const TextEditor* editor_;
};

}  // namespace kel::ui::qt
