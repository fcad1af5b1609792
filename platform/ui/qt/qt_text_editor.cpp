#include "platform/ui/qt/qt_text_editor.h"

#include <QPainter>
#include <QTextBlock>
#include <algorithm>

#include "platform/ui/qt/qt_convert.h"

namespace kel::ui::qt {

namespace {

// The margin beside the text: a plain widget that the editor paints.
class Margin final : public QWidget {
 public:
  explicit Margin(QtTextEditor& editor) : QWidget(&editor), editor_(&editor) {}
  QSize sizeHint() const override { return {editor_->marginWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->paintMargin(event); }

 private:
  QtTextEditor* editor_;
};

// Columns are code points; Qt counts UTF-16 units.
int codePoints(const QString& text, int units) {
  int points = 0;
  for (int i = 0; i < units && i < text.size(); ++i)
    if (!text.at(i).isLowSurrogate()) ++points;
  return points;
}

int units(const QString& text, int points) {
  int i = 0;
  for (int seen = 0; i < text.size() && seen < points; ++i)
    if (!text.at(i).isLowSurrogate() || i == 0) ++seen;
  while (i < text.size() && text.at(i).isLowSurrogate()) ++i;
  return i;
}

}  // namespace

QtTextEditor::QtTextEditor(TextEditor& editor, EventDispatcher& events, QWidget* window)
    : QPlainTextEdit(window), editor_(&editor), events_(&events) {
  setObjectName(toQString(editor.name()));
  setAccessibleName(
      toQString(editor.accessibleName().empty() ? editor.name() : editor.accessibleName()));
  setFocusPolicy(Qt::StrongFocus);
  // Tab walks on to the next control, so that keyboard users are never caught in the text;
  // indentation is typed as spaces.
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  margin_ = new Margin(*this);  // NOLINT(cppcoreguidelines-owning-memory): a child widget
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { fitMargin(); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& area, int dy) {
    if (dy != 0) {
      margin_->scroll(0, dy);
    } else {
      margin_->update(0, area.y(), margin_->width(), area.height());
    }
  });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!reading_) editor_->edited(toPlainText().toStdString(), position(), *events_);
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    margin_->update();  // the current line's number is marked
    if (!reading_) editor_->moved(position(), *events_);
  });
  changed();
  fitMargin();
  editor_->setPeer(this);
}

QtTextEditor::~QtTextEditor() {
  editor_->setPeer(nullptr);
}

void QtTextEditor::changed() {
  reading_ = true;
  place(*this, *editor_);
  QFont fixed = font();
  if (fixed.styleHint() != QFont::TypeWriter || fixed.fixedPitch() == false) {
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setStretch(QFont::Unstretched);
    setFont(fixed);
  }
  if (textSeen_ != editor_->textRevision()) {
    textSeen_ = editor_->textRevision();
    setPlainText(toQString(editor_->text()));
  }
  if (cursorSeen_ != editor_->cursorRevision()) {
    cursorSeen_ = editor_->cursorRevision();
    const TextPosition at = editor_->cursor();
    const QTextBlock block = document()->findBlockByNumber(std::max(at.line, 1) - 1);
    if (block.isValid()) {
      QTextCursor cursor(block);
      cursor.setPosition(block.position() + units(block.text(), std::max(at.column, 1) - 1));
      setTextCursor(cursor);
      ensureCursorVisible();
      // The program moves the cursor for a person (to an error, say), who goes on typing there.
      if (isVisible()) setFocus(Qt::OtherFocusReason);
    }
  }
  reading_ = false;
}

TextPosition QtTextEditor::position() const {
  const QTextCursor cursor = textCursor();
  const QTextBlock block = cursor.block();
  return TextPosition{block.blockNumber() + 1,
                      codePoints(block.text(), cursor.positionInBlock()) + 1};
}

int QtTextEditor::marginWidth() const {
  const int digits = std::max(3, static_cast<int>(QString::number(blockCount()).size()));
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void QtTextEditor::fitMargin() {
  setViewportMargins(marginWidth(), 0, 0, 0);
  const QRect inside = contentsRect();
  margin_->setGeometry(inside.left(), inside.top(), marginWidth(), inside.height());
}

void QtTextEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  fitMargin();
}

void QtTextEditor::paintMargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  const int current = textCursor().blockNumber();
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int right = margin_->width() - 4;
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event->rect().top()) {
      QFont numberFont = font();
      numberFont.setBold(block.blockNumber() == current);
      painter.setFont(numberFont);
      painter.setPen(palette().color(block.blockNumber() == current ? QPalette::WindowText
                                                                    : QPalette::PlaceholderText));
      painter.drawText(0, top, right, height, Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(block.blockNumber() + 1));
    }
    block = block.next();
    top += height;
  }
}

}  // namespace kel::ui::qt
